// The real program on a pseudo-terminal.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include "support/program.h"
#include "support/pty_session.h"

namespace {

const std::string PAUSE = "Appuyez sur une touche pour poursuivre\r\n";

bool canonique_avec_echo(const termios& m) {
  return (m.c_lflag & ICANON) && (m.c_lflag & ECHO);
}

}  // namespace

TEST(Terminal, MenuWithColoursAndClearScreen) {
  DossierTemporaire d;
  PtySession s(d.chemin());
  ASSERT_TRUE(s.attends("votre choix?\r\n"));
  EXPECT_EQ(s.recu(),
            "\x1b[H\x1b[2J\r\n*** Menu ***\r\n"
            "\x1b[92m1 ajouter un spectacle\r\n2 informations sur un spectacle\r\n"
            "12 ajouter une sortie\r\n22 informations sur une sortie\r\n"
            "\x1b[96m3 ajouter un CE\r\n4 informations sur un CE\r\n"
            "\x1b[91m5 ajouter commande\r\n6 informations sur une commande\r\n"
            "\x1b[95m7 ajouter une facture\r\n8 afficher une facture\r\n"
            "\x1b[93m9 mode developpeur\r\n"
            "\x1b[97m10 enregistrer donnees\r\n11 charger donnees\r\n"
            "\x1b[37m0 pour quitter\r\nvotre choix?\r\n");
  s.envoie("0\r");
  ASSERT_TRUE(s.attends(PAUSE));
  ASSERT_TRUE(s.attends_touche());
  s.envoie("q");
  int st = s.fin();
  ASSERT_TRUE(WIFEXITED(st));
  EXPECT_EQ(WEXITSTATUS(st), 0);
  // The key is not echoed; the colour is reset on the way out.
  EXPECT_TRUE(s.recu().ends_with(PAUSE + "\x1b[0m")) << s.recu();
  EXPECT_TRUE(canonique_avec_echo(s.mode()));
}

TEST(Terminal, LineEditingAndOneKeyPerPause) {
  DossierTemporaire d;
  PtySession s(d.chemin());
  ASSERT_TRUE(s.attends("votre choix?\r\n"));
  s.envoie("1\x7f" "9\r");  // Backspace corrects the 1 into a 9
  ASSERT_TRUE(s.attends("cas 9\r\nfinspect\r\n"));
  ASSERT_TRUE(s.attends(PAUSE));
  // An arrow key sends three bytes: one key press, nothing left behind for
  // the menu's reader, which would refuse "[A0".
  ASSERT_TRUE(s.attends_touche());
  s.envoie("\x1b[A");
  ASSERT_TRUE(s.attends("\x1b[H\x1b[2J"));
  ASSERT_TRUE(s.attends("votre choix?\r\n"));
  s.envoie("0\r");
  ASSERT_TRUE(s.attends("0\r\ncas 0\r\n" + PAUSE)) << s.recu();
  ASSERT_TRUE(s.attends_touche());
  s.envoie(" ");
  int st = s.fin();
  ASSERT_TRUE(WIFEXITED(st));
  EXPECT_EQ(WEXITSTATUS(st), 0);
  EXPECT_EQ(s.recu().find("supperieur"), std::string::npos);
}

TEST(Terminal, InterruptAtThePauseRestoresTheTerminal) {
  DossierTemporaire d;
  PtySession s(d.chemin());
  ASSERT_TRUE(s.attends("votre choix?\r\n"));
  s.envoie("102\r");
  ASSERT_TRUE(s.attends(PAUSE));
  // The key wait switches the terminal out of canonical mode.
  ASSERT_TRUE(s.attends_touche());
  EXPECT_FALSE(s.mode().c_lflag & ECHO);
  s.envoie("\x03");  // Ctrl-C
  int st = s.fin();
  ASSERT_TRUE(WIFSIGNALED(st));
  EXPECT_EQ(WTERMSIG(st), SIGINT);
  EXPECT_TRUE(s.recu().ends_with("\x1b[0m")) << s.recu();
  EXPECT_TRUE(canonique_avec_echo(s.mode()));
}

TEST(Terminal, EndOfInputAtTheMenu) {
  DossierTemporaire d;
  PtySession s(d.chemin());
  ASSERT_TRUE(s.attends("votre choix?\r\n"));
  s.envoie("\x04");  // Ctrl-D on an empty line: nothing written
  int st = s.fin();
  ASSERT_TRUE(WIFEXITED(st));
  EXPECT_EQ(WEXITSTATUS(st), 0);
  EXPECT_TRUE(s.recu().ends_with("votre choix?\r\n\x1b[0m")) << s.recu();
}

TEST(Terminal, TypedAheadTheKeyTakesOneKeyPressOnly) {
  // All in one go: a choice, one key for the pause (a blank, an arrow, a
  // letter with an accent), and what follows it goes to the menu.
  for (const std::string touche : {" ", "\x1b[B", "\xc3\xa9"}) {
    DossierTemporaire d;
    PtySession s(d.chemin());
    ASSERT_TRUE(s.attends("votre choix?\r\n"));
    s.envoie("9\r" + touche + "0\r");
    ASSERT_TRUE(s.attends("cas 9\r\n"));
    ASSERT_TRUE(s.attends("cas 0\r\n" + PAUSE)) << s.recu();
    EXPECT_EQ(s.recu().find("supperieur"), std::string::npos) << s.recu();
    ASSERT_TRUE(s.attends_touche());
    s.envoie("x");
    const int st = s.fin();
    ASSERT_TRUE(WIFEXITED(st));
    EXPECT_EQ(WEXITSTATUS(st), 0);
  }
}

TEST(Terminal, EndOfFileKeyAtThePauseEndsQuietly) {
  DossierTemporaire d;
  PtySession s(d.chemin());
  ASSERT_TRUE(s.attends("votre choix?\r\n"));
  s.envoie("102\r");
  ASSERT_TRUE(s.attends(PAUSE));
  ASSERT_TRUE(s.attends_touche());
  s.envoie("\x04");
  const int st = s.fin();
  ASSERT_TRUE(WIFEXITED(st));
  EXPECT_EQ(WEXITSTATUS(st), 0);
  EXPECT_TRUE(s.recu().ends_with(PAUSE + "\x1b[0m")) << s.recu();
  EXPECT_TRUE(canonique_avec_echo(s.mode()));
}
