/*
 * Reads a new council from the console and shows a stored one with its orders and invoices. Entry
 * writes the scratch record t.cecour and returns true, leaving the append to the caller. The
 * display draws on two sources: order numbers come from the council's own list, while its invoices
 * are found by going through the whole invoice table.
 */
#include "orders/councils.h"

#include <algorithm>

#include "dialogue/add_opening.h"
#include "dialogue/ask_number.h"
#include "dialogue/display_pieces.h"
#include "dialogue/readers.h"

namespace {

const Ajout COMITE = {"La table des comites est pleine, aucun comite ne peut etre ajoute.",
                      "Vous ajoutez le comite numero "};

// One number of a list: green, then ", " in grey.
void element(Console& con, int32_t n) {
  valeur(con, n);
  libelle(con, ", ");
}

}  // namespace

bool ajoutce(Console& con, Tables& t) {
  // Tested before the first question, so a refusal leaves cecour as it was.
  if (!ouvreajout(con, t.fince, COMITE)) return false;
  con.ligne("nom ?");
  ecriretexte(t.cecour.nom, lirechamp(con));
  con.ligne("adresse ?");
  ecriretexte(t.cecour.adresse, lirechamp(con));
  con.ligne("ville ?");
  ecriretexte(t.cecour.ville, lirechamp(con));
  con.ligne("code ?");
  t.cecour.code = lirenombre(con, Plage::POSITIF);
  return true;
}

void infoce(Console& con, const Tables& t) {
  const auto numero =
      demandenumero(con, "quel est le numero du comite que vous souhaitez visualiser ?",
                    t.fince, " comites est/sont enregistre(s). )");
  if (!numero) return;
  const int32_t n = *numero;
  const comite& c = t.comites[n];

  libelle(con, "Le comite numero ");
  valeur(con, n);
  libelle(con, " a pour nom ");
  valeur(con, lecturetexte(c.nom));
  libelle(con, ", a pour adresse ");
  valeur(con, lecturetexte(c.adresse));
  libelle(con, " ,a ");
  valeurligne(con, lecturetexte(c.ville));
  libelle(con, "et a pour code postal ");
  valeur(con, c.code);
  libelle(con, ".");
  con.finligne();

  // A count from a data file may be anything: only the slots of the list
  // itself are shown.
  con.ligne("Il traite la liste de commandes suivantes :");
  // A stored count of -3 gives 0 and shows no order; one above CAPACITE gives CAPACITE, so i stays
  // inside listecomm.
  const int32_t nbcomm = std::clamp<int32_t>(c.nbcomm, 0, CAPACITE);
  for (int32_t i = 0; i < nbcomm; ++i) element(con, c.listecomm[i]);
  con.ligne(".");

  con.ligne("Il est concerne par les factures suivantes :");
  // designe is the loop's end test: it stops at the count or at the end of the table, whichever
  // comes first.
  for (int32_t i = 0; designe(i, t.finfact); ++i)
    if (t.factures[i].ce == n) element(con, i);
  con.ligne(".");
}
