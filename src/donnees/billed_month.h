// The month that an invoice bills: the month before its own, January
// giving December of the year before (an order of month m and year y is
// billed by an invoice of month m + 1 of year y, or of January of y + 1
// when m is 12).
#pragma once

#include <cstdint>
#include <optional>

struct MoisFacture {
  int32_t mois;
  int64_t annee;  // the year before an invoice of January of year -2^31 too
};

// Nothing for an invoice month outside 1 to 12, which has no month before
// it in the calendar.
inline std::optional<MoisFacture> moisfacture(int32_t mois, int32_t annee) {
  if (mois < 1 || mois > 12) return std::nullopt;
  if (mois == 1) return MoisFacture{12, int64_t{annee} - 1};
  return MoisFacture{mois - 1, annee};
}
