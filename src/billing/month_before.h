// Which orders an invoice bills: those of the month before its month.
#pragma once

#include <cstdint>

// True when an order of month mois_commande lies in the month before the
// invoice month mois_facture: the previous month, or December for January.
bool moisprecedent(int32_t mois_commande, int32_t mois_facture);

// True when the order's year goes with the invoice's: the same year, or the
// year before for a December order on a January invoice.
bool anneeconvient(int32_t mois_commande, int32_t annee_commande, int32_t mois_facture,
                   int32_t annee_facture);
