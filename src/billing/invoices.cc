/*
 * Builds the invoice of one council for one month by dialogue, and displays a stored one.
 * ajoutfact gathers the council and the date in factcour, gets the amount from parcourscommandes,
 * and returns true only when there were orders to bill and their sum fits. It does not append the
 * record itself. infofact reads the stored table, not factcour.
 */
#include "billing/invoices.h"

#include "billing/order_scan.h"
#include "dialogue/add_opening.h"
#include "dialogue/ask_number.h"
#include "dialogue/display_pieces.h"
#include "dialogue/readers.h"

namespace {

const Ajout FACTURE = {"La table des factures est pleine, aucune facture ne peut etre ajoutee.",
                       "Vous ajoutez la facture numero "};

void echec(Console& con) {
  con.ligne("echec de creation de la facture ...");
  con.ligne("verifiez qu au moins une commande concerne a la fois");
  con.ligne("le CE de la facture, et a ete creee le mois precedent");
  con.ligne("celui que vous avez indique.");
}

}  // namespace

bool ajoutfact(Console& con, Tables& t) {
  if (!placelibre(con, t.finfact, FACTURE)) return false;
  // Both refusals come before the first write below, so this function has not yet changed factcour
  // when it returns here.
  if (!comitepresent(con, t.fince)) return false;
  facture& f = t.factcour;
  f.montant = 0;
  annonceajout(con, t.finfact, FACTURE);
  f.ce = exigenumero(con, "Numero du CE concerne ?", t.fince, "ce CE n existe pas.");
  con.ligne("Date de la facture ? (le premier du mois)");
  con.ligne("indiquez le mois SVP");
  f.mois = lirenombre(con, Plage::MOIS);
  con.ligne("indiquez l annee SVP");
  f.annee = lirenombre(con, Plage::ANNEE);
  con.ligne("Creation de la facture en cours ...");

  // f is passed by value: the scan works on a copy, and the amount comes back only through r.
  const Facturation r = parcourscommandes(con, t, f);
  // Stored before the two checks, so after a false return factcour can hold an amount that must
  // not be billed.
  f.montant = r.montant;
  if (!r.trouve()) {
    echec(con);
    return false;
  }
  if (r.trop_grand) {
    con.ligne("Le montant de la facture est trop grand, la facture n est pas creee.");
    return false;
  }
  con.ligne("facture generee avec succes !");
  con.ligne("son prix :");
  con.ecrisnombre(f.montant);
  con.finligne();
  return true;
}

void infofact(Console& con, const Tables& t) {
  const std::optional<int32_t> n =
      demandenumero(con, "quel est le numero de facture que vous souhaitez visualiser ?", t.finfact,
                    " facture(s) est/sont enregistre(s). )");
  // Without a number there is no record to index, and nothing more is shown.
  if (!n) return;
  const facture& f = t.factures[*n];
  libelle(con, "La facture numero ");
  valeur(con, *n);
  libelle(con, " concerne le CE numero ");
  valeurligne(con, f.ce);
  libelle(con, "Et represente un montant de ");
  valeur(con, f.montant);
  libelle(con, " euros ");
  con.finligne();
  // No day is stored: an invoice is dated the first of its month.
  libelle(con, "Elle a ete creee pour le mois precedent le ");
  valeurdate(con, 1, f.mois, f.annee);
  libelle(con, ".");
  con.finligne();
}
