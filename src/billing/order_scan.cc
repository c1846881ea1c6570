/*
 * Applies the billing rule first, then prints the trace lines of each examined order from its
 * result.
 */
#include "billing/order_scan.h"

Facturation parcourscommandes(Console& con, const Tables& t, facture f) {
  Facturation r = facturation(t, f.ce, f.mois, f.annee);
  for (const CommandeExaminee& e : r.examinees) {
    con.ligne("-dev-1");
    if (e.avancee >= Avancee::DU_MOIS) con.ligne("-dev-2");
    if (e.avancee == Avancee::FACTUREE) con.ligne("-dev-3");
  }
  return r;
}
