#include "orders/orders.h"

#include "orders/order_date.h"
#include "orders/seats.h"
#include "dialogue/date_question.h"
#include "dialogue/readers.h"

namespace {

// The kind question: asked again, without a message, until the line is
// exactly "a" (a show) or "b" (an outing).
int32_t demandegenre(Console& con) {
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
    for (int32_t i = 0; designe(i, t.finspect); ++i) {
      const spectacle& s = t.spectacles[i];
      if (placeslibres(s) && datable(datespectacle(s))) return nullptr;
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
    con.ligne("numero du spectacle ?");
    c.numero = lirenombre(con, Plage::POSITIF);
    if (!designe(c.numero, t.finspect)) {
      con.ligne("ce spectacle n existe pas.");
      continue;
    }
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
  const int32_t reste = placesrestantes(s, type);

  for (;;) {
    con.ligne("nombre de places ?");
    con.ecris("(");
    con.ecrisnombre(reste);
    con.ecris(" places restantes).");
    c.nbplaces = lirenombre(con, Plage::POSITIF);
    if (c.nbplaces <= reste) break;
    con.ligne("vous commandez trop de places");
  }

  for (;;) {
    const date d = demandedate(con);
    notedate(c, d);
    if (avantspectacle(con, d, datespectacle(s))) break;
    con.couleur(ROUGE);
    con.ligne("date supperieure ou egale a celle du spectacle.");
    con.couleur(GRIS);
  }
  c.categorie = type;
}

void commandesortie(Console& con, Tables& t) {
  commande& c = t.commcour;
  char categorie = 'a';
  for (;;) {
    con.ligne("numero de la sortie ?");
    c.numero = lirenombre(con, Plage::POSITIF);
    if (designe(c.numero, t.finsort)) {
      con.ligne("Quel type de place ? a)A, b)E ou c)U ?");
      con.ligne("(entrez soit a, soit b, soit c suivant votre choix)");
      categorie = lirechoix(con);
      break;
    }
    con.ligne("cette sortie n existe pas.");
  }
  c.nbplaces = 1;
  notedate(c, demandedate(con));
  c.categorie = categorie;
}

}  // namespace

bool ajoutcomm(Console& con, Tables& t) {
  if (pleine(t.fincomm)) {
    con.ligne("La table des commandes est pleine, aucune commande ne peut etre ajoutee.");
    return false;
  }
  if (!designe(0, t.fince)) {
    con.ligne("Aucun comite n est enregistre, ajoutez d abord un CE.");
    return false;
  }
  const int32_t genre = demandegenre(con);
  if (const char* raison = impossible(t, genre)) {
    con.ligne(raison);
    return false;
  }

  commande& c = t.commcour;
  c.genre = genre;
  con.ecris("Vous ajoutez la commande numero ");
  con.ecrisnombre(t.fincomm);
  con.finligne();

  for (;;) {
    con.ligne("numero du CE ?");
    c.ce = lirenombre(con, Plage::POSITIF);
    if (designe(c.ce, t.fince)) break;
    con.ligne("ce comite n existe pas.");
  }

  if (genre == GENRE_SPECTACLE)
    commandespectacle(con, t);
  else
    commandesortie(con, t);
  return true;
}
