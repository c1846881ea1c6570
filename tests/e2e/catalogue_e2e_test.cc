// A show and an outing entered and displayed through the real program's
// menu, then counted by choice 9.
#include <gtest/gtest.h>

#include "support/menu_text.h"
#include "support/program.h"

// Feeds one scripted session to the program on its standard input and compares everything it
// prints with a full transcript, so a change to any prompt, space or line order fails here. The
// displays read back what the same run entered, and the closing counts confirm that exactly one
// show and one outing were stored.
TEST(ProgramPiped, EnterAndDisplayAShowAndAnOuting) {
  DossierTemporaire d;
  // The empty line that ends each choice answers its PAUSE, the one after choice 0 included; drop
  // one and the later answers shift. Zero places and a price of -5 are entered on purpose: both
  // must be accepted and shown unchanged.
  const std::string entree =
      "1\nCyrano\nLyon\n5\n3\n3\n150\n25\n0\n-5\n40\n0\n\n"
      "2\n0\n\n"
      "12\nChambord\nBlois\n10\n20\n30\n\n"
      "22\n0\n\n"
      "9\n\n"
      "0\n\n";
  Execution r = lance(entree, d.chemin());
  EXPECT_EQ(r.statut, 0);
  EXPECT_EQ(r.erreurs, "");
  // Typed input is not echoed, so an answer's output follows its prompt on the same line. Outing
  // prices are asked in the order a, e, u but displayed a, u, e: 10, 20, 30 comes back as 10, 30,
  // 20.
  EXPECT_EQ(r.ecrit,
            MENU + "cas 1\n" +
                "Vous ajoutez le spectacle numero 0\n"
                "nom ?\nlieu ?\ndate (jour) ?\ndate (mois) ?\ndate (annee) ?\n"
                "nombre de places de type a?\nprix des places de type a ?\n"
                "nombre de places de type b?\nprix des places de type b ?\n"
                "nombre de places de type c?\nprix des places de type c ?\n" +
                PAUSE + MENU + "cas 2\n" +
                "quel est le numero du spectacle que vous souhaitez visualiser ?\n"
                "( 1 spectacles est/sont enregistre(s). )\n"
                "numero ? Le spectacle numero 0 a pour nom Cyrano, a pour lieu Lyon\n"
                "se deroulera le 5/3/3\n"
                "et a 150/150 places disponibles de type a, qui coutent 25 euros.\n"
                "0/0 places disponibles de type b, qui coutent -5 euros.\n"
                "40/40 places disponibles de type c, qui coutent 0 euros.\n" +
                PAUSE + MENU + "cas 12\n" +
                "Vous ajoutez la sortie numero 0\n"
                "nom ?\nlieu ?\n"
                "prix pour categorie a ?\nprix pour categorie e ?\nprix pour categorie u ?\n" +
                PAUSE + MENU + "cas 22\n" +
                "quel est le numero de la sortie que vous souhaitez visualiser ?\n"
                "( 1 sorties est/sont enregistree(s). )\n"
                "numero ? La sortie numero 0 a pour nom Chambord, a pour lieu Blois\n"
                " Ses places de categorie a coutent 10 euros.\n"
                " Sesplaces de categorie u coutent 30 euros.\n"
                " Ses places de categorie e coutent 20 euros.\n" +
                PAUSE + MENU + "cas 9\n" +
                "finspect\n1\nfince\n0\nfincomm\n0\nfinfact\n0\nfinsort\n1\n" + PAUSE + MENU +
                "cas 0\n" + PAUSE);
}
