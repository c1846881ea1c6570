// Which orders an invoice bills: those of the month before its month.
#pragma once

#include <cstdint>
#include <optional>

// True when an order of month mois_commande lies in the month before the
// invoice month mois_facture: the previous month, or December for January.
bool moisprecedent(int32_t mois_commande, int32_t mois_facture);

// True when the order's year goes with the invoice's: the same year, or the
// year before for a December order on a January invoice.
bool anneeconvient(int32_t mois_commande, int32_t annee_commande, int32_t mois_facture,
                   int32_t annee_facture);

// The month that an invoice of this month and year bills, as the two tests
// above count it: the month before, January giving December of the year
// before. Nothing for an invoice month outside 1 to 12.
struct MoisFacture {
  int32_t mois;
  int64_t annee;  // an invoice of January of year -2^31 bills the year before
};

inline std::optional<MoisFacture> moisfacture(int32_t mois, int32_t annee) {
  if (mois < 1 || mois > 12) return std::nullopt;
  if (mois == 1) return MoisFacture{12, int64_t{annee} - 1};
  return MoisFacture{mois - 1, annee};
}
