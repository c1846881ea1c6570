/*
 * Asks for a new show and displays a stored one. ajoutspect fills spectcour in the order of the
 * questions: name and place, date, then seats and price for each of the three types. The record is
 * complete only when it returns true. infospect reads the stored table at the number given and
 * shows the same three types, one line each.
 */
#include "catalogue/shows.h"

#include "catalogue/name_place.h"
#include "dialogue/add_opening.h"
#include "dialogue/ask_number.h"
#include "dialogue/display_pieces.h"
#include "dialogue/date_question.h"
#include "dialogue/readers.h"

namespace {

const Ajout SPECTACLE = {
    "La table des spectacles est pleine, aucun spectacle ne peut etre ajoute.",
    "Vous ajoutez le spectacle numero "};

// The seats of one type and their price. A new show has all its seats
// still available.
void demandetype(Console& con, std::string_view places, std::string_view prix,
                 int32_t& reste, int32_t& total, int32_t& prixtype) {
  con.ligne(places);
  // One answer sets both counts: 50 typed here is displayed as 50/50 until the remaining count
  // changes.
  reste = total = lirenombre(con, Plage::POSITIF);
  con.ligne(prix);
  prixtype = lireprix(con);
}

}  // namespace

bool ajoutspect(Console& con, Tables& t) {
  if (!ouvreajout(con, t.finspect, SPECTACLE)) return false;
  spectacle& s = t.spectcour;
  demandenomlieu(con, s.nom, s.lieu);
  // The whole date is in hand before the first of its three fields is written.
  const date d = demandedate(con);
  s.jour = d.jour;
  s.mois = d.mois;
  s.annee = d.annee;
  // The last three arguments are references of one type, in the order remaining, total, price; a
  // swap would still compile.
  demandetype(con, "nombre de places de type a?", "prix des places de type a ?", s.restea,
              s.totala, s.prixa);
  demandetype(con, "nombre de places de type b?", "prix des places de type b ?", s.resteb,
              s.totalb, s.prixb);
  demandetype(con, "nombre de places de type c?", "prix des places de type c ?", s.restec,
              s.totalc, s.prixc);
  return true;
}

namespace {

// One seat line: remaining/total, the type's label, the price.
void lignetype(Console& con, int32_t reste, int32_t total, std::string_view type,
               int32_t prix) {
  valeur(con, reste);
  libelle(con, "/");
  valeur(con, total);
  libelle(con, type);
  valeur(con, prix);
  libelle(con, " euros.");
  con.finligne();
}

}  // namespace

void infospect(Console& con, const Tables& t) {
  const auto n = demandenumero(
      con, "quel est le numero du spectacle que vous souhaitez visualiser ?", t.finspect,
      " spectacles est/sont enregistre(s). )");
  if (!n) return;
  const spectacle& s = t.spectacles[*n];
  affichenomlieu(con, "Le spectacle numero ", *n, s.nom, s.lieu);

  libelle(con, "se deroulera le ");
  valeurdate(con, s.jour, s.mois, s.annee);
  con.finligne();

  // No line end here: the type a line continues this one, while b and c begin their own.
  libelle(con, "et a ");
  lignetype(con, s.restea, s.totala, " places disponibles de type a, qui coutent ", s.prixa);
  lignetype(con, s.resteb, s.totalb, " places disponibles de type b, qui coutent ", s.prixb);
  lignetype(con, s.restec, s.totalc, " places disponibles de type c, qui coutent ", s.prixc);
}
