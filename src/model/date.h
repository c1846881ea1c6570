// A date as the records hold it: day, month and two-digit year, each a
// plain number.
#pragma once

#include <cstdint>
#include <optional>

struct date {
  int32_t jour;
  int32_t mois;
  int32_t annee;
};

// A year as the data hold it, in full with a century (0 to 99, as the
// issuer file gives it): with siecle 20, 30 is 2030. A year outside 0 to
// 99 is taken as already full, and without a century every year stays as
// it is.
inline constexpr int64_t annee_complete(int64_t annee, std::optional<int32_t> siecle) {
  if (siecle && annee >= 0 && annee <= 99) return int64_t{*siecle} * 100 + annee;
  return annee;
}

static_assert(annee_complete(30, 20) == 2030 && annee_complete(5, 20) == 2005);
static_assert(annee_complete(1998, 20) == 1998 && annee_complete(-1, 20) == -1);
static_assert(annee_complete(30, std::nullopt) == 30);
