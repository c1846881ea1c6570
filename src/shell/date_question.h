// A date as the dialogues ask it: day, month and two-digit year, each on
// its own question.
#pragma once

#include <cstdint>

#include "console/console.h"

struct date {
  int32_t jour;
  int32_t mois;
  int32_t annee;
};

// "date (jour) ?", "date (mois) ?", "date (annee) ?", each read with its
// kind of lirenombre.
date demandedate(Console& con);
