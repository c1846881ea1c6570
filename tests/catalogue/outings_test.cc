/*
 * Runs the outing dialogues on tables in memory, with scripted lines as the answers. Data entry
 * fills only the scratch record sortcour; a separate append puts it in the table, and only then
 * can the display find it by number.
 */
#include "catalogue/outings.h"

#include <gtest/gtest.h>

#include "support/scripted_console.h"
#include "support/records_builder.h"

TEST(Ajoutsort, DialogueInGreyFillsTheScratchRecord) {
  auto t = tables_vides();
  t->finsort = 4;
  // The first empty line is refused because the name is mandatory. At a price, x gets a message,
  // while the empty line before -30 is passed over in silence; negative prices are accepted.
  ScriptedConsole con({"", "Chambord", "Loir-et-Cher", "10", "x", "20", "", "-30"});
  con.couleur(GRIS);
  EXPECT_TRUE(ajoutsort(con, *t));
  const std::string attendu =
      "Vous ajoutez la sortie numero 4\n"
      "nom ?\n"
      "merci de renseigner ce champs, c est obligatoire\n"
      "lieu ?\n"
      "prix pour categorie a ?\n"
      "prix pour categorie e ?\n"
      "Veuillez entrer un nombre entier, svp.\n"
      "prix pour categorie u ?\n";
  // A single piece in grey means that the dialogue never changed the colour.
  EXPECT_EQ(con.pieces(), (std::vector<ScriptedConsole::Piece>{{GRIS, attendu}}));
  EXPECT_EQ(con.lignes_restantes(), 0u);

  const sortie& s = t->sortcour;
  EXPECT_EQ(s.reserve, 0);
  EXPECT_EQ(lecturetexte(s.nom), "Chambord");
  EXPECT_EQ(lecturetexte(s.lieu), "Loir-et-Cher");
  EXPECT_EQ((std::vector<int32_t>{s.prixa, s.prixe, s.prixu}),
            (std::vector<int32_t>{10, 20, -30}));
  EXPECT_EQ(t->finsort, 4);  // the main loop appends, not the dialogue
}

TEST(Infosort, PricesShownInTheOrderAUE) {
  auto t = tables_vides();
  // Prices are asked in the order a, e, u but shown as a, u, e, so 30 must appear before 20.
  ScriptedConsole entree({"Chambord", "Blois", "10", "20", "30"});
  ASSERT_TRUE(ajoutsort(entree, *t));
  inscriresort(*t, t->sortcour);

  ScriptedConsole con({"0"});
  con.couleur(GRIS);
  infosort(con, *t);
  EXPECT_EQ(con.marque(),
            "{7}quel est le numero de la sortie que vous souhaitez visualiser ?\n"
            "( 1 sorties est/sont enregistree(s). )\n"
            "numero ? "
            "{7}La sortie numero {10}0{7} a pour nom {10}Chambord{7}, a pour lieu {10}Blois\n"
            "{7} Ses places de categorie a coutent {10}10{7} euros.\n"
            "{7} Sesplaces de categorie u coutent {10}30{7} euros.\n"
            "{7} Ses places de categorie e coutent {10}20{7} euros.\n");
  EXPECT_EQ(con.couleur_courante(), GRIS);
}
