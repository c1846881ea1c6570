/*
 * Checks the screen that infocomm shows for one order, colours included. A helper builds tables in
 * which the order can point to a show or outing that is in use, present in memory but past the
 * count, or outside the table. The name is printed only in the first case; the rest of the screen
 * stays the same, except that an unknown kind loses the words about the places.
 */
#include <gtest/gtest.h>

#include "support/scripted_console.h"
#include "orders/orders.h"
#include "support/records_builder.h"

namespace {

const std::string QUESTION =
    "quel est le numero de commande que vous souhaitez visualiser ?\n";

std::unique_ptr<Tables> avec_commande(int32_t genre, int32_t numero) {
  auto t = tables_vides();
  ajoute(*t, unspectacle("Tosca", {1, 1, 30}, {}, {5, 5, 5}));
  ajoute(*t, unspectacle("Aida", {1, 1, 30}, {}, {5, 5, 5}));
  ajoute(*t, unesortie("Rafting"));
  ajoute(*t, unesortie("Canyon"));
  // Lowering the counts leaves both names in memory at index 1, so a lookup that checked only the
  // table's size, and not the count, would print them.
  --t->finspect;  // Aida and Canyon: records past the counts
  --t->finsort;
  // Order 0 stays blank and the order under test becomes number 1, the answer each test gives.
  t->fincomm = 1;
  ajoute(*t, unecommande(genre, 2, numero, 5, {9, 6, 4}, 0));
  return t;
}

}  // namespace

TEST(Infocomm, FiveLinesInColour) {
  auto t = avec_commande(GENRE_SPECTACLE, 0);
  ScriptedConsole con({"1"});
  con.couleur(GRIS);
  // The tables hold no council at all, yet number 2 is shown: the council's number comes straight
  // from the order, without a lookup.
  infocomm(con, *t);
  EXPECT_EQ(con.marque(),
            "{7}" + QUESTION +
                "( 2 commande(s) est/sont enregistre(s). )\n"
                "numero ? {7}La commande numero {10}1{7} est traitee par le CE numero {10}2\n"
                "{7}Elle concerne {10}5{7} places pour le spectacle {10}Tosca\n"
                "{7}Elle a ete creee le \n"
                "{10}9/6/4\n"
                "{7}.\n");
  EXPECT_EQ(con.couleur_courante(), GRIS);
}

TEST(Infocomm, WhatThePlacesAreFor) {
  // The second line and what follows it, by kind and number.
  const std::string APRES = "{7}Elle a ete creee le \n{10}9/6/4\n{7}.\n";
  // For kinds 3 and 0 the line breaks off right after the number of places, with no newline before
  // the next sentence.
  const struct {
    int32_t genre;
    int32_t numero;
    std::string suite;
  } cas[] = {
      {GENRE_SORTIE, 0, "{7} places pour la sortie {10}Rafting\n" + APRES},
      {GENRE_SPECTACLE, 600, "{7} places pour le spectacle {10}\n" + APRES},
      {GENRE_SPECTACLE, 1, "{7} places pour le spectacle {10}\n" + APRES},  // not in use
      {GENRE_SPECTACLE, -1, "{7} places pour le spectacle {10}\n" + APRES},
      {GENRE_SORTIE, 1, "{7} places pour la sortie {10}\n" + APRES},
      {GENRE_SORTIE, 600, "{7} places pour la sortie {10}\n" + APRES},
      {3, 0, "{7}Elle a ete creee le \n{10}9/6/4\n{7}.\n"},
      {0, 0, "{7}Elle a ete creee le \n{10}9/6/4\n{7}.\n"},
  };
  for (const auto& c : cas) {
    auto t = avec_commande(c.genre, c.numero);
    ScriptedConsole con({"1"});
    infocomm(con, *t);
    const std::string& m = con.marque();
    const std::string debut = "Elle concerne {10}5";
    // Must stop the test when the text is absent: npos plus the length would wrap round to a small
    // offset, and substr would compare the wrong part.
    ASSERT_NE(m.find(debut), std::string::npos) << c.genre << " " << c.numero;
    EXPECT_EQ(m.substr(m.find(debut) + debut.size()), c.suite) << c.genre << " " << c.numero;
  }
}
