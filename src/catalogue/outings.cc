/*
 * Asks for the name, place and three prices of a new outing, and displays a stored one. ajoutsort
 * writes each answer straight into sortcour, so the record is complete only when it returns true;
 * if ouvreajout refuses, it returns before writing there. infosort reads the stored table at the
 * number that demandenumero gives.
 */
#include "catalogue/outings.h"

#include "catalogue/name_place.h"
#include "dialogue/add_opening.h"
#include "dialogue/ask_number.h"
#include "dialogue/display_pieces.h"
#include "dialogue/readers.h"

namespace {

const Ajout SORTIE = {"La table des sorties est pleine, aucune sortie ne peut etre ajoutee.",
                      "Vous ajoutez la sortie numero "};

}  // namespace

bool ajoutsort(Console& con, Tables& t) {
  if (!ouvreajout(con, t.finsort, SORTIE)) return false;
  // reserve is never written: it keeps the 0 it has from the start.
  sortie& s = t.sortcour;
  demandenomlieu(con, s.nom, s.lieu);
  // The questions run a, e, u, not in the order of the display, so each answer must stay paired
  // with its own field.
  con.ligne("prix pour categorie a ?");
  s.prixa = lireprix(con);
  con.ligne("prix pour categorie e ?");
  s.prixe = lireprix(con);
  con.ligne("prix pour categorie u ?");
  s.prixu = lireprix(con);
  return true;
}

namespace {

void ligneprix(Console& con, std::string_view categorie, int32_t prix) {
  libelle(con, categorie);
  valeur(con, prix);
  libelle(con, " euros.");
  con.finligne();
}

}  // namespace

void infosort(Console& con, const Tables& t) {
  const auto n = demandenumero(
      con, "quel est le numero de la sortie que vous souhaitez visualiser ?", t.finsort,
      " sorties est/sont enregistree(s). )");
  // No number means no record to index: the display ends here.
  if (!n) return;
  const sortie& s = t.sorties[*n];
  affichenomlieu(con, "La sortie numero ", *n, s.nom, s.lieu);
  // The prices come in the order a, u, e, each under its own label.
  ligneprix(con, " Ses places de categorie a coutent ", s.prixa);
  ligneprix(con, " Sesplaces de categorie u coutent ", s.prixu);
  ligneprix(con, " Ses places de categorie e coutent ", s.prixe);
}
