// A whole session through the menu loop: a council is entered, orders a
// show and an outing, and the order, the council and the seats are seen.
// Shows and outings are put into the tables directly.
#include <gtest/gtest.h>

#include "support/piped_session.h"
#include "support/scripted_console.h"
#include "support/records_builder.h"

TEST(OrdersSession, CouncilOrdersASeatsAndAnOuting) {
  auto t = tables_vides();
  ajoute(*t, unspectacle("Tosca", {10, 6, 24}, {}, {0, 12, 3}));
  ajoute(*t, unspectacle("Carmen", {1, 1, 25}, {}, {4, 4, 4}));
  ajoute(*t, unesortie("Rafting"));
  const Fichiers f = fichiers_dans("/nonexistent-billetterie-dir/");
  ScriptedConsole con({
      "3", "CE Alpha", "2 place Bellecour", "Lyon", "69002", "",       // council 0
      "5", "a", "0", "0", "b", "12", "9", "6", "24", "",              // all of show 0, type b
      "5", "b", "0", "0", "b", "1", "7", "25", "",                    // outing, category E
      "5", "a", "0", "0", "b", "0", "c", "0", "1", "1", "24", "",     // b sold out; 0 places of c
      "3", "CE Beta", "3 rue Basse", "Lyon", "69003", "",             // council 1
      "6", "0", "",                                                   // show order 0
      "4", "0", "",                                                   // council 0
      "4", "1", "",                                                   // council 1
      "0", ""});
  EXPECT_EQ(boucle(con, *t, f), 0);
  EXPECT_EQ(con.lignes_restantes(), 0u);
  EXPECT_EQ(con.erreurs(), "");

  ASSERT_EQ(t->fincomm, 3);
  ASSERT_EQ(t->fince, 2);
  // The orders as stored, every byte.
  EXPECT_TRUE(memes(t->commandes[0], unecommande(GENRE_SPECTACLE, 0, 0, 12, {9, 6, 24}, 'b')));
  EXPECT_TRUE(memes(t->commandes[1], unecommande(GENRE_SORTIE, 0, 0, 1, {1, 7, 25}, 'b')));
  EXPECT_TRUE(memes(t->commandes[2], unecommande(GENRE_SPECTACLE, 0, 0, 0, {1, 1, 24}, 'c')));

  EXPECT_EQ(t->spectacles[0].resteb, 0);
  EXPECT_EQ(t->spectacles[0].totalb, 12);
  EXPECT_EQ(t->spectacles[0].restec, 3);
  EXPECT_EQ(t->spectacles[1].resteb, 4);
  EXPECT_EQ(t->comites[0].nbcomm, 3);
  EXPECT_EQ(t->comites[1].nbcomm, 0);

  const std::string& x = con.texte();
  EXPECT_NE(x.find("(12 places restantes)."), std::string::npos);
  EXPECT_NE(x.find("ce spectacle est complet pour ce type de place\n"
                   "numero du spectacle ?\n"),
            std::string::npos);
  EXPECT_NE(x.find("(3 places restantes)."), std::string::npos);
  EXPECT_NE(x.find("La commande numero 0 est traitee par le CE numero 0\n"
                   "Elle concerne 12 places pour le spectacle Tosca\n"
                   "Elle a ete creee le \n9/6/24\n.\n"),
            std::string::npos);
  EXPECT_NE(x.find("Le comite numero 0 a pour nom CE Alpha, a pour adresse 2 place Bellecour"
                   " ,a Lyon\net a pour code postal 69002.\n"
                   "Il traite la liste de commandes suivantes :\n0, 1, 2, .\n"),
            std::string::npos);
  EXPECT_NE(x.find("Le comite numero 1 a pour nom CE Beta"), std::string::npos);
  EXPECT_NE(x.find("Il traite la liste de commandes suivantes :\n.\n"), std::string::npos);
}
