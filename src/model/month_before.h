// Which orders an invoice bills: those of the month before its month.
#pragma once

#include <cstdint>
#include <optional>

// True when an order of month mois_commande lies in the month before the
// invoice month mois_facture: its month plus 1 is the invoice's month, or
// it is December on a January invoice. So a January invoice takes the
// orders of month 0 as well as those of December.
bool moisprecedent(int32_t mois_commande, int32_t mois_facture);

// True when the order's year goes with the invoice's: the same year, or the
// year before for a December order on a January invoice.
bool anneeconvient(int32_t mois_commande, int32_t annee_commande, int32_t mois_facture,
                   int32_t annee_facture);

// The calendar month that an invoice of this month and year bills: the
// month before, January giving December of the year before. Nothing for an
// invoice month outside 1 to 12. The orders of month 0 that a January
// invoice also bills (of its own year) name no month of the calendar and
// are not counted here.
struct MoisFacture {
  int32_t mois;
  int64_t annee;  // an invoice of January of year -2^31 bills the year before
};

inline std::optional<MoisFacture> moisfacture(int32_t mois, int32_t annee) {
  if (mois < 1 || mois > 12) return std::nullopt;
  if (mois == 1) return MoisFacture{12, int64_t{annee} - 1};
  return MoisFacture{mois - 1, annee};
}
