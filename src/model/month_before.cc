/*
 * Matches an order's month and year with an invoice's, both tests sharing the December to January
 * case.
 */
#include "model/month_before.h"

namespace {

bool decembresurjanvier(int32_t mois_commande, int32_t mois_facture) {
  return mois_facture == 1 && mois_commande == 12;
}

}  // namespace

// Loaded orders may hold any value: compute in 64 bits.
bool moisprecedent(int32_t mois_commande, int32_t mois_facture) {
  return int64_t{mois_commande} + 1 == mois_facture ||
         decembresurjanvier(mois_commande, mois_facture);
}

bool anneeconvient(int32_t mois_commande, int32_t annee_commande, int32_t mois_facture,
                   int32_t annee_facture) {
  // December of 24 goes with January of 25; month 0 falls through to the same-year test.
  if (decembresurjanvier(mois_commande, mois_facture))
    return int64_t{annee_commande} + 1 == annee_facture;
  return annee_commande == annee_facture;
}
