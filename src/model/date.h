// A date as the records hold it: day, month and two-digit year, each a
// plain number.
#pragma once

#include <cstdint>

struct date {
  int32_t jour;
  int32_t mois;
  int32_t annee;
};
