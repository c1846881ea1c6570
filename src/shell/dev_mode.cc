/*
 * Prints every described table's count, reached through the member pointer in its description.
 */
#include "shell/dev_mode.h"

#include "model/table_description.h"

void modedev(Console& con, const Tables& t) {
  for (const jeu_de_donnees::Table& d : jeu_de_donnees::TABLES) {
    con.ligne(d.nom_compte);
    con.ecrisnombre(t.*d.compte);
    con.finligne();
  }
}
