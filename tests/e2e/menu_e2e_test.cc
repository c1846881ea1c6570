// The real program with piped input: exact output, no escape sequence,
// exit status.
#include <gtest/gtest.h>

#include "support/menu_text.h"
#include "support/program.h"

TEST(ProgramPiped, DeveloperModeOptionGoneAndQuit) {
  DossierTemporaire d;
  Execution r = lance("9\n\n102\n\n0\n\n", d.chemin());
  EXPECT_EQ(r.statut, 0);
  EXPECT_EQ(r.ecrit,
            MENU + "cas 9\nfinspect\n0\nfince\n0\nfincomm\n0\nfinfact\n0\nfinsort\n0\n" +
                PAUSE + MENU + "cas102 - cette option n est plus valide.\n" + PAUSE + MENU +
                "cas 0\n" + PAUSE);
  EXPECT_EQ(r.ecrit.find('\x1b'), std::string::npos);
  EXPECT_EQ(r.erreurs, "");
}

TEST(ProgramPiped, CrLfLinesAndALastLineWithoutLineEnd) {
  DossierTemporaire d;
  Execution r = lance("102\r\n\r\n0\r\n", d.chemin());
  EXPECT_EQ(r.statut, 0);
  EXPECT_EQ(r.ecrit, MENU + "cas102 - cette option n est plus valide.\n" + PAUSE + MENU +
                          "cas 0\n" + PAUSE);

  Execution sans_fin = lance("0\n\nignored", d.chemin());
  EXPECT_EQ(sans_fin.statut, 0);
  Execution dernier = lance("0", d.chemin());
  EXPECT_EQ(dernier.statut, 0);
  EXPECT_EQ(dernier.ecrit, MENU + "cas 0\n" + PAUSE);
}

TEST(ProgramPiped, EndOfInputOutsideADialogueEndsQuietly) {
  DossierTemporaire d;
  const char* const entrees[] = {
      "",          // at the menu
      "9\n",       // at the pause
      "x\n-2\n",   // inside the menu's reader
  };
  for (const char* entree : entrees) {
    Execution r = lance(entree, d.chemin());
    EXPECT_EQ(r.statut, 0) << entree;
    EXPECT_EQ(r.signal, 0) << entree;
    EXPECT_FALSE(r.delai) << entree;
    EXPECT_EQ(r.erreurs, "") << entree;
  }
}

TEST(ProgramPiped, NoConsoleGivesStatusOne) {
  DossierTemporaire d;
  // Run it through a shell that closes standard input, then standard output.
  for (const char* ferme : {"<&-", ">&-"}) {
    std::string cmd = std::string("cd ") + d.chemin() + " && " + BILLETTERIE_BIN + " " +
                      ferme + " 2>" + d.sous("err");
    int st = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(st));
    EXPECT_EQ(WEXITSTATUS(st), 1) << ferme;
    EXPECT_NE(lis_fichier(d.sous("err")), "") << ferme;
  }
}

TEST(ProgramPiped, LinesKeepTheirFirst255Bytes) {
  DossierTemporaire d;
  const std::string pos = "Le nombre entre doit etre supperieur a zero, merci.\n";
  // 255 zeros and a 7 past them: the 7 is dropped and the line is refused;
  // 254 zeros and a 9, with a CR, give the choice 9.
  Execution r = lance(std::string(255, '0') + "7\n" + std::string(254, '0') + "9\r\n\n0\n\n",
                      d.chemin());
  EXPECT_EQ(r.statut, 0);
  EXPECT_EQ(r.ecrit.substr(0, MENU.size() + pos.size() + 6), MENU + pos + "cas 9\n");

  // A price after 250 blanks is read whole.
  r = lance("12\nN\nL\n" + std::string(250, ' ') + "123456789\n1\n2\n\n22\n0\n\n0\n\n",
            d.chemin());
  EXPECT_NE(r.ecrit.find(" Ses places de categorie a coutent 123456789 euros.\n"),
            std::string::npos);
}
