/*
 * Conducts the entry of an order, filling t.commcour question by question. The checks that can
 * refuse an order come first: room in the table, a council to attach it to, and a show or outing
 * that can be ordered. A show order then goes through show, seat type, number of seats and date,
 * while an outing order has a shorter dialogue. Seats are only compared here; storing the order is
 * what takes them off.
 */
#include "orders/orders.h"

#include "orders/order_date.h"
#include "model/seats.h"
#include "dialogue/add_opening.h"
#include "dialogue/ask_number.h"
#include "dialogue/date_question.h"
#include "dialogue/readers.h"

namespace {

const Ajout COMMANDE = {
    "La table des commandes est pleine, aucune commande ne peut etre ajoutee.",
    "Vous ajoutez la commande numero "};

// The kind question: asked again, without a message, until the line is
// exactly "a" (a show) or "b" (an outing).
int32_t demandegenre(Console& con) {
  // The comparison is exact, so "A" or "a " asks the question again.
  for (;;) {
    con.ligne("Comme commande concerne-t-elle un spectacle ou une sortie ?");
    con.ligne("(entrer a pour un spectacle, b pour une sortie)");
    const std::string ligne = lireligne(con);
    if (ligne == "a") return GENRE_SPECTACLE;
    if (ligne == "b") return GENRE_SORTIE;
  }
}

date datespectacle(const spectacle& s) { return {s.jour, s.mois, s.annee}; }

bool placeslibres(const spectacle& s) { return s.restea > 0 || s.resteb > 0 || s.restec > 0; }

// Why an order of this kind cannot be taken, or nothing when it can.
const char* impossible(const Tables& t, int32_t genre) {
  if (genre == GENRE_SPECTACLE) {
    if (!designe(0, t.finspect)) return "Aucun spectacle n est enregistre.";
    bool places = false;
    // One show with both free seats and a usable date is enough to accept. This also means that
    // the show question in commandespectacle has at least one acceptable answer.
    for (int32_t i = 0; designe(i, t.finspect); ++i) {
      const spectacle& s = t.spectacles[i];
      if (placeslibres(s) && datable(datespectacle(s))) return nullptr;
      // Remembers that seats were seen at a show whose date rules it out, which selects the first
      // message below instead of the sold-out one.
      places = places || placeslibres(s);
    }
    // Seats are left only at shows that no order date can precede.
    return places ? "Aucun spectacle avec des places libres n admet de date de commande anterieure."
                  : "Tous les spectacles sont complets.";
  }
  if (!designe(0, t.finsort)) return "Aucune sortie n est enregistree.";
  return nullptr;
}

void notedate(commande& c, date d) {
  c.jour = d.jour;
  c.mois = d.mois;
  c.annee = d.annee;
}

void commandespectacle(Console& con, Tables& t) {
  commande& c = t.commcour;
  char type = 'a';
  // Show and seat type; a sold-out type asks for the show again.
  for (;;) {
    c.numero =
        exigenumero(con, "numero du spectacle ?", t.finspect, "ce spectacle n existe pas.");
    // Refused before any seat question: with a show dated 0/0/0 the date loop further down could
    // never end.
    if (!datable(datespectacle(t.spectacles[c.numero]))) {
      con.ligne("aucune date de commande ne peut preceder celle de ce spectacle.");
      continue;
    }
    con.ligne("Quel type de place ? a, b ou c ?");
    type = lirechoix(con);
    if (placesrestantes(t.spectacles[c.numero], type) > 0) break;
    con.ligne("ce spectacle est complet pour ce type de place");
  }
  const spectacle& s = t.spectacles[c.numero];
  // Read once, since nothing in the dialogue changes the seats left; the prompt and the limit
  // below use the same number.
  const int32_t reste = placesrestantes(s, type);

  for (;;) {
    con.ligne("nombre de places ?");
    con.ecris("(");
    con.ecrisnombre(reste);
    con.ecris(" places restantes).");
    c.nbplaces = lirenombre(con, Plage::POSITIF);
    // Ordering exactly what is left is allowed: with 4 seats left, 4 passes and 5 asks again.
    if (c.nbplaces <= reste) break;
    con.ligne("vous commandez trop de places");
  }

  for (;;) {
    const date d = demandedate(con);
    notedate(c, d);
    // A refused date is asked again in full, day included. The rejected values stay in c only
    // until the next answer overwrites them.
    if (avantspectacle(con, d, datespectacle(s))) break;
    con.couleur(ROUGE);
    con.ligne("date supperieure ou egale a celle du spectacle.");
    con.couleur(GRIS);
  }
  c.categorie = type;
}

void commandesortie(Console& con, Tables& t) {
  commande& c = t.commcour;
  c.numero = exigenumero(con, "numero de la sortie ?", t.finsort, "cette sortie n existe pas.");
  con.ligne("Quel type de place ? a)A, b)E ou c)U ?");
  con.ligne("(entrez soit a, soit b, soit c suivant votre choix)");
  const char categorie = lirechoix(con);
  // The outing dialogue has no question about quantity, so the field is set here rather than
  // keeping the number of an earlier order.
  c.nbplaces = 1;
  notedate(c, demandedate(con));
  c.categorie = categorie;
}

}  // namespace

bool ajoutcomm(Console& con, Tables& t) {
  if (!placelibre(con, t.fincomm, COMMANDE)) return false;
  if (!comitepresent(con, t.fince)) return false;
  const int32_t genre = demandegenre(con);
  // Checked before commcour is touched and before the order number is announced, so a refused
  // order prints only its reason.
  if (const char* raison = impossible(t, genre)) {
    con.ligne(raison);
    return false;
  }

  commande& c = t.commcour;
  c.genre = genre;
  annonceajout(con, t.fincomm, COMMANDE);
  c.ce = exigenumero(con, "numero du CE ?", t.fince, "ce comite n existe pas.");

  if (genre == GENRE_SPECTACLE)
    commandespectacle(con, t);
  else
    commandesortie(con, t);
  return true;
}
