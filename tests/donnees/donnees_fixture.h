// A working directory holding Informatique/Kelvora/, a small sound set of
// data to start from, and runs of billetterie-donnees inside it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "store/data_files.h"
#include "support/data_set.h"
#include "support/program.h"
#include "support/tables_fixture.h"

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
  spectacle& s0 = t->spectacles[0];
  ecriretexte(s0.nom, "Cyrano, \"le retour\"");
  ecriretexte(s0.lieu, "Th\xC3\xA9\xC3\xA2tre du Ch\xC3\xA2telet");
  s0.jour = 12, s0.mois = 6, s0.annee = 25, s0.prixa = 30, s0.prixb = 20, s0.prixc = 10;
  s0.totala = 100, s0.restea = 96, s0.totalb = s0.resteb = 50, s0.totalc = s0.restec = 20;
  spectacle& s1 = t->spectacles[1];
  ecriretexte(s1.nom, "Concert du soir, en plein air");
  ecriretexte(s1.nom, "Concert");
  ecriretexte(s1.lieu, "Salle\r\nPleyel");
  s1.jour = 1, s1.mois = 2, s1.annee = 25, s1.prixa = 40, s1.prixb = 30, s1.prixc = 20;
  s1.totala = s1.restea = 10, s1.totalb = s1.resteb = 10, s1.totalc = 5, s1.restec = 3;
  t->finspect = 2;

  sortie& o = t->sorties[0];
  ecriretexte(o.nom, "Chambord");
  ecriretexte(o.lieu, "Blois\n(Loir-et-Cher)");
  o.prixa = 10, o.prixe = 20, o.prixu = 30;
  t->finsort = 1;

  comite& c0 = t->comites[0];
  ecriretexte(c0.nom, "CE Alpha");
  ecriretexte(c0.adresse, "1, rue de la Paix");
  ecriretexte(c0.ville, "Tours");
  c0.code = 37000, c0.listecomm[0] = 0, c0.listecomm[1] = 2, c0.nbcomm = 2;
  comite& c1 = t->comites[1];
  ecriretexte(c1.nom, "CE \"Beta\"");
  ecriretexte(c1.adresse, "2 place Stanislas");
  ecriretexte(c1.ville, "Nancy");
  c1.code = 54000, c1.listecomm[0] = 1, c1.nbcomm = 1;
  t->fince = 2;

  t->commandes[0] = {GENRE_SPECTACLE, 0, 0, 4, 1, 5, 25, 0, 'a', 0};
  t->commandes[1] = {GENRE_SORTIE, 1, 0, 1, 3, 2, 25, 0, 'b', 0};
  t->commandes[2] = {GENRE_SPECTACLE, 0, 1, 2, 15, 12, 24, 0, 'c', 0};
  t->fincomm = 3;

  t->factures[0] = {1, 20, 3, 25};
  t->factures[1] = {0, 40, 1, 25};
  t->finfact = 2;
  return t;
}
