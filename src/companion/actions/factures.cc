// factures --mois M --annee A: every invoice of a month, one PDF each or
// all in one.
#include "companion/actions/handlers.h"
#include "documents/invoices.h"

void mots_factures(const Mots& mots, Demande& d) {
  if (!mots.empty()) throw ErreurUsage{"factures ne prend pas d argument"};
  if (!d.mois || !d.annee) throw ErreurUsage{"factures attend --mois M et --annee A"};
}

int lance_factures(const Demande& d, std::ostream& out, std::ostream&) {
  return factures_pdf({d.dossier, d.format.encodage, d.emetteur, d.emetteur_donne},
                      {*d.mois, *d.annee, d.dossier_pdf, d.un_seul_fichier}, out);
}
