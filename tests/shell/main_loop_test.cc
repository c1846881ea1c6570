/*
 * Runs whole sessions through the main loop with scripted lines and compares all that was printed.
 * A pass prints the menu, reads a choice, prints its trace line, runs the action and waits at the
 * pause; a session ends after choice 0 or when the input runs out. The tables start empty and the
 * data directory does not exist, so saves and loads fail in a known way.
 */
#include "shell/main_loop.h"

#include <gtest/gtest.h>

#include "support/piped_session.h"
#include "support/scripted_console.h"
#include "support/menu_text.h"
#include "support/records_builder.h"

namespace {

// The session runs to its end inside the constructor, so a test only looks at what is left. The
// tables and file names are members declared first and are ready when the loop starts.
struct Session {
  std::unique_ptr<Tables> t = tables_vides();
  Fichiers f = fichiers_dans("/nonexistent-billetterie-dir/");
  ScriptedConsole con;
  // Stays -1 until the loop returns, which no expected status here equals.
  int statut = -1;

  explicit Session(std::vector<std::string> lignes) : con(std::move(lignes)) {
    statut = demarre(con, *t, f);
  }
};

}  // namespace

TEST(MainLoop, TraceLinesOfEveryChoice) {
  const struct {
    const char* choix;
    std::string trace;
  } cas[] = {
      {"102", "cas102 - cette option n est plus valide.\n"},
      {"13", ""},
      {"21", ""},
      {"23", ""},
      {"101", ""},
      {"103", ""},
      {"2147483647", ""},
  };
  for (const auto& c : cas) {
    // The choice and a line for its pause, then 0 and a line for the last pause. Apart from 102,
    // these choices print nothing between menu and pause.
    Session s({c.choix, "", "0", ""});
    EXPECT_EQ(s.statut, 0);
    EXPECT_EQ(s.con.texte(), MENU + c.trace + PAUSE + MENU + "cas 0\n" + PAUSE)
        << c.choix;
  }
}

TEST(MainLoop, ChoiceZeroRunsItsWholePass) {
  Session s({"0", "any key"});
  EXPECT_EQ(s.statut, 0);
  EXPECT_EQ(s.con.texte(), MENU + "cas 0\n" + PAUSE);
  EXPECT_EQ(s.con.lignes_restantes(), 0u);
}

TEST(MainLoop, RefusedChoiceStaysUnderTheMenu) {
  // Neither refusal costs a pause or a new menu: the next line is read as a choice at once.
  Session s({"x", "-1", "0", ""});
  const std::string pos = "Le nombre entre doit etre supperieur a zero, merci.\n";
  EXPECT_EQ(s.con.texte(), MENU + pos + pos + "cas 0\n" + PAUSE);
}

TEST(MainLoop, EndOfInputAtTheMenuOrThePauseEndsQuietly) {
  Session menu({});
  EXPECT_EQ(menu.statut, 0);
  EXPECT_EQ(menu.con.texte(), MENU);
  EXPECT_EQ(menu.con.erreurs(), "");

  Session pause({"9"});
  EXPECT_EQ(pause.statut, 0);
  EXPECT_EQ(pause.con.erreurs(), "");
  // The text ends with the pause, so no second menu was printed once the input had run out.
  EXPECT_EQ(pause.con.texte().substr(pause.con.texte().size() - PAUSE.size()), PAUSE);
}

TEST(MainLoop, TraceLinesInLightGrey) {
  Session s({"9", "", "0", ""});
  // Each trace must be found, whole, inside one light grey piece.
  for (const std::string trace :
       {"cas 9\nfinspect\n0\nfince\n0\nfincomm\n0\nfinfact\n0\nfinsort\n0\n", "cas 0\n"}) {
    // Zero would mean that a colour change cut the trace in two, more than one that it was printed
    // again.
    size_t vues = 0;
    for (const auto& p : s.con.pieces()) {
      if (p.texte.find(trace) == std::string::npos) continue;
      ++vues;
      EXPECT_EQ(p.couleur, GRIS) << trace;
    }
    EXPECT_EQ(vues, 1u) << trace;
  }
}

TEST(MainLoop, DeveloperCountsAfterStartAreZero) {
  Session s({"9", "", "0", ""});
  EXPECT_EQ(s.con.texte(),
            MENU + "cas 9\nfinspect\n0\nfince\n0\nfincomm\n0\nfinfact\n0\nfinsort\n0\n" +
                PAUSE + MENU + "cas 0\n" + PAUSE);
}

TEST(MainLoop, EveryChoiceRunsItsActionRightUnderItsTraceLine) {
  // On empty tables, with the input ending inside the action when it asks.
  const struct {
    const char* choix;
    std::string debut;
  } cas[] = {
      {"1", "cas 1\nVous ajoutez le spectacle numero 0\n"},
      {"2", "cas 2\nquel est le numero du spectacle que vous souhaitez visualiser ?\n"},
      {"3", "cas 3\nVous ajoutez le comite numero 0\n"},
      {"4", "cas 4\nquel est le numero du comite que vous souhaitez visualiser ?\n"},
      {"5", "cas 5\nAucun comite n est enregistre, ajoutez d abord un CE.\n" + PAUSE},
      {"6", "cas 6\nquel est le numero de commande que vous souhaitez visualiser ?\n"},
      {"7", "cas 7\nAucun comite n est enregistre, ajoutez d abord un CE.\n" + PAUSE},
      {"8", "cas 8\nquel est le numero de facture que vous souhaitez visualiser ?\n"},
      {"9", "cas 9\nfinspect\n"},
      {"10", "cas10\nRuntime error 3 at 0x"},
      {"11", "cas11\nRuntime error 3 at 0x"},
      {"12", "cas 12\nVous ajoutez la sortie numero 0\n"},
      {"22", "cas 22\nquel est le numero de la sortie que vous souhaitez visualiser ?\n"},
  };
  for (const auto& c : cas) {
    Session s({c.choix});
    // Only the beginning is compared, since what follows depends on where the input ends. Choices
    // 5 and 7 ask nothing on empty tables, so they reach the pause; 10 and 11 stop on the absent
    // directory, and the comparison ends before the location's digits.
    EXPECT_EQ(s.con.texte().substr(MENU.size(), c.debut.size()), c.debut) << c.choix;
  }
}
