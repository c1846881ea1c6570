// A working directory holding Informatique/Kelvora/, a small sound set of
// data to start from, and runs of billetterie-donnees inside it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "store/save_and_load.h"
#include "support/data_dir.h"
#include "support/program.h"
#include "support/records_builder.h"

struct Travail : DossierDonnees {
  Execution donnees(const std::vector<std::string>& arguments) const {
    return lance("", racine.chemin(), 10.0, BILLETTERIE_DONNEES_BIN, arguments);
  }
};

// Two shows, one outing, two councils, three orders and two invoices that
// break no rule; names with commas, double quotes, line breaks, bytes over
// 127, and a name whose field still holds the tail of a longer one.
inline std::unique_ptr<Tables> jeu_de_base() {
  auto t = tables_vides();
  ajoute(*t, unspectacle("Cyrano, \"le retour\"", {12, 6, 25}, {30, 20, 10}, {100, 50, 20},
                         "Th\xC3\xA9\xC3\xA2tre du Ch\xC3\xA2telet"))
      .restea = 96;
  spectacle& s1 = ajoute(*t, unspectacle("Concert du soir, en plein air", {1, 2, 25},
                                         {40, 30, 20}, {10, 10, 5}, "Salle\r\nPleyel"));
  ecriretexte(s1.nom, "Concert");
  s1.restec = 3;

  ajoute(*t, unesortie("Chambord", {10, 20, 30}, "Blois\n(Loir-et-Cher)"));

  ajoute(*t, uncomite("CE Alpha", {0, 2}, "1, rue de la Paix", "Tours", 37000));
  ajoute(*t, uncomite("CE \"Beta\"", {1}, "2 place Stanislas", "Nancy", 54000));

  ajoute(*t, unecommande(GENRE_SPECTACLE, 0, 0, 4, {1, 5, 25}, 'a'));
  ajoute(*t, unecommande(GENRE_SORTIE, 1, 0, 1, {3, 2, 25}, 'b'));
  ajoute(*t, unecommande(GENRE_SPECTACLE, 0, 1, 2, {15, 12, 24}, 'c'));

  ajoute(*t, unefacture(1, 20, 3, 25));
  ajoute(*t, unefacture(0, 40, 1, 25));
  return t;
}
