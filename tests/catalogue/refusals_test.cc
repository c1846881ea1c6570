// What both catalogues refuse: a number not in use, and a new record when
// the table is full.
#include <gtest/gtest.h>

#include <cstring>

#include "catalogue/outings.h"
#include "catalogue/shows.h"
#include "support/scripted_console.h"
#include "shell/main_loop.h"
#include "support/tables_fixture.h"

TEST(Catalogue, ANumberNotInUseIsRefusedInRed) {
  // Numbers start at 0, so the count itself is the first number not in use: 0 in an empty table, 3
  // in a table of three.
  const struct {
    bool spectacles;
    int32_t compte;
    const char* reponse;
  } cas[] = {
      {true, 0, "0"}, {true, 3, "3"}, {false, 0, "0"}, {false, 3, "3"},
  };
  for (const auto& c : cas) {
    auto t = tables_vides();
    ScriptedConsole con({c.reponse});
    con.couleur(GRIS);
    std::string entete;
    if (c.spectacles) {
      t->finspect = c.compte;
      infospect(con, *t);
      entete = "quel est le numero du spectacle que vous souhaitez visualiser ?\n( " +
               std::to_string(c.compte) + " spectacles est/sont enregistre(s). )\n";
    } else {
      t->finsort = c.compte;
      infosort(con, *t);
      entete = "quel est le numero de la sortie que vous souhaitez visualiser ?\n( " +
               std::to_string(c.compte) + " sorties est/sont enregistree(s). )\n";
    }
    // The refusal alone is in red, and the colour set before the call has to be back afterwards,
    // or the next text would print in red.
    EXPECT_EQ(con.marque(),
              "{7}" + entete + "numero ? {4} Ce numero n est pas disponible.\n{7}")
        << c.spectacles << " " << c.compte;
    EXPECT_EQ(con.couleur_courante(), GRIS);
  }
}

TEST(Catalogue, AFullTableRefusesBeforeAskingAndNothingIsAppended) {
  const struct {
    int32_t choix;
    const char* message;
  } cas[] = {
      {1, "La table des spectacles est pleine, aucun spectacle ne peut etre ajoute.\n"},
      {12, "La table des sorties est pleine, aucune sortie ne peut etre ajoutee.\n"},
  };
  const Fichiers f = fichiers_dans("/nonexistent-billetterie-dir/");
  for (const auto& c : cas) {
    auto t = tables_vides();
    t->finspect = CAPACITE;
    t->finsort = CAPACITE;
    // Filling the scratch records with a nonzero byte makes even a reset to zero show up in the
    // comparison at the end.
    std::memset(&t->spectcour, 0x5A, sizeof t->spectcour);
    std::memset(&t->sortcour, 0x5A, sizeof t->sortcour);
    auto avant = tables_vides();
    // Copies the raw bytes, padding included, so that memcmp can later compare the whole structure
    // without false differences.
    std::memcpy(avant.get(), t.get(), sizeof(Tables));

    // The answers would suit a dialogue if one were wrongly started; a single line read would
    // bring the remaining count below 11.
    ScriptedConsole con({"Nom", "Lieu", "1", "1", "1", "1", "1", "1", "1", "1", "1"});
    con.couleur(GRIS);
    // Going through execute covers the path of a menu choice: its "cas" line is printed first,
    // then the refusal, and the append that normally follows a dialogue must not happen.
    execute(con, *t, f, c.choix);
    EXPECT_EQ(con.pieces(), (std::vector<ScriptedConsole::Piece>{
                                {GRIS, "cas " + std::to_string(c.choix) + "\n" + c.message}}));
    EXPECT_EQ(con.lignes_restantes(), 11u);  // nothing asked
    EXPECT_EQ(std::memcmp(avant.get(), t.get(), sizeof(Tables)), 0) << c.choix;
  }
}
