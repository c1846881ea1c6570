/*
 * Asks for an order's number, then prints that record's council number, places, show or outing
 * name and creation date.
 */
#include "orders/orders.h"
#include "dialogue/ask_number.h"
#include "dialogue/display_pieces.h"
#include "model/references.h"

void infocomm(Console& con, const Tables& t) {
  const auto numero =
      demandenumero(con, "quel est le numero de commande que vous souhaitez visualiser ?",
                    t.fincomm, " commande(s) est/sont enregistre(s). )");
  // Without a number there is nothing to show, and the index below has no check of its own.
  if (!numero) return;
  const commande c = t.commandes[*numero];

  libelle(con, "La commande numero ");
  valeur(con, *numero);
  libelle(con, " est traitee par le CE numero ");
  valeurligne(con, c.ce);

  // With a genre that is neither show nor outing, no name is printed and the creation text follows
  // the count directly.
  libelle(con, "Elle concerne ");
  valeur(con, c.nbplaces);
  // A number that names no show or outing shows an empty name.
  if (c.genre == GENRE_SPECTACLE) {
    libelle(con, " places pour le spectacle ");
    valeurligne(con, nom_objet(t, c));
  } else if (c.genre == GENRE_SORTIE) {
    libelle(con, " places pour la sortie ");
    valeurligne(con, nom_objet(t, c));
  }

  libelle(con, "Elle a ete creee le ");
  con.finligne();
  valeurdate(con, c.jour, c.mois, c.annee);
  con.finligne();
  libelle(con, ".");
  con.finligne();
}
