/*
 * Prints the menu from a table of coloured lines, top to bottom. The texts are only a display: the
 * numbers in them must match those that the menu loop knows.
 */
#include "shell/menu.h"

void affmenu(Console& con) {
  struct Ligne {
    Couleur couleur;
    const char* texte;
  };
  static const Ligne lignes[] = {
      {VERT, "1 ajouter un spectacle"},
      {VERT, "2 informations sur un spectacle"},
      {VERT, "12 ajouter une sortie"},
      {VERT, "22 informations sur une sortie"},
      {CYAN, "3 ajouter un CE"},
      {CYAN, "4 informations sur un CE"},
      {ROUGE_CLAIR, "5 ajouter commande"},
      {ROUGE_CLAIR, "6 informations sur une commande"},
      {MAGENTA, "7 ajouter une facture"},
      {MAGENTA, "8 afficher une facture"},
      {JAUNE, "9 mode developpeur"},
      {BLANC, "10 enregistrer donnees"},
      {BLANC, "11 charger donnees"},
      {GRIS, "0 pour quitter"},
      {GRIS, "votre choix?"},
  };
  con.efface();
  con.finligne();
  con.ligne("*** Menu ***");
  int courante = -1;
  for (const Ligne& l : lignes) {
    // The colour is sent only when it changes, so the 15 entries need 7 colour calls; -1 makes the
    // first entry send its own.
    if (l.couleur != courante) {
      con.couleur(l.couleur);
      courante = l.couleur;
    }
    con.ligne(l.texte);
  }
}
