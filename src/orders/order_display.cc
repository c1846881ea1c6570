#include "orders/orders.h"
#include "shell/ask_number.h"

namespace {

void vert(Console& con, int32_t n) {
  con.couleur(VERT);
  con.ecrisnombre(n);
  con.couleur(GRIS);
}

// The name of the show or outing, green up to the line end; empty when
// the order's number names no record.
void nom(Console& con, std::string_view etiquette, std::string_view texte) {
  con.ecris(etiquette);
  con.couleur(VERT);
  con.ligne(texte);
  con.couleur(GRIS);
}

}  // namespace

void infocomm(Console& con, const Tables& t) {
  const auto numero =
      demandenumero(con, "quel est le numero de commande que vous souhaitez visualiser ?",
                    t.fincomm, " commande(s) est/sont enregistre(s). )");
  if (!numero) return;
  const commande c = t.commandes[*numero];

  con.ecris("La commande numero ");
  vert(con, *numero);
  con.ecris(" est traitee par le CE numero ");
  con.couleur(VERT);
  con.ecrisnombre(c.ce);
  con.finligne();
  con.couleur(GRIS);

  con.ecris("Elle concerne ");
  vert(con, c.nbplaces);
  if (c.genre == GENRE_SPECTACLE)
    nom(con, " places pour le spectacle ",
        designe(c.numero, t.finspect) ? lecturetexte(t.spectacles[c.numero].nom) : "");
  else if (c.genre == GENRE_SORTIE)
    nom(con, " places pour la sortie ",
        designe(c.numero, t.finsort) ? lecturetexte(t.sorties[c.numero].nom) : "");

  con.ligne("Elle a ete creee le ");
  con.couleur(VERT);
  con.ecrisnombre(c.jour);
  con.ecris("/");
  con.ecrisnombre(c.mois);
  con.ecris("/");
  con.ecrisnombre(c.annee);
  con.finligne();
  con.couleur(GRIS);
  con.ligne(".");
}
