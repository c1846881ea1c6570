// Line editing on a terminal: what the operator sees on the line is what is
// stored; the earlier answers come back with Up; the editor writes nothing
// else (no bracketed paste, no marks of the prompt) and leaves the signals
// and the terminal's restore as they were.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include "support/program.h"
#include "support/pty_session.h"

namespace {

const std::string PAUSE = "Appuyez sur une touche pour poursuivre\r\n";
const std::string GAUCHE = "\x1b[D", HAUT = "\x1b[A", DEBUT = "\x1b[H", FIN = "\x1b[F",
                  SUPPR = "\x1b[3~";

void touche(PtySession& s) {
  ASSERT_TRUE(s.attends(PAUSE));
  ASSERT_TRUE(s.attends_touche());
  s.envoie(" ");
}

}  // namespace

TEST(TerminalEditing, ANameIsStoredAsTheOperatorSeesIt) {
  if (!BILLETTERIE_EDITION) GTEST_SKIP() << "built without line editing";
  DossierTemporaire d;
  PtySession s(d.chemin());
  ASSERT_TRUE(s.attends("votre choix?\r\n"));
  s.envoie("3\r");
  ASSERT_TRUE(s.attends("nom ?\r\n"));
  s.envoie("CE Alha" + GAUCHE + GAUCHE + "p\r");  // "CE Alpha"
  ASSERT_TRUE(s.attends("adresse ?\r\n"));
  s.envoie("ue" + DEBUT + "r" + FIN + " 1\r");  // "rue 1"
  ASSERT_TRUE(s.attends("ville ?\r\n"));
  s.envoie("Toursxy" + GAUCHE + GAUCHE + SUPPR + "\x04\r");  // "Tours": Ctrl-D deletes too
  ASSERT_TRUE(s.attends("code ?\r\n"));
  s.envoie("37000\r");
  touche(s);

  ASSERT_TRUE(s.attends("votre choix?\r\n"));
  s.envoie("4\r");
  ASSERT_TRUE(s.attends("numero ? "));
  s.envoie("0\r");
  const std::string vu =
      "a pour nom \x1b[92mCE Alpha\x1b[37m, a pour adresse \x1b[92mrue 1\x1b[37m ,a "
      "\x1b[92mTours\r\n";
  ASSERT_TRUE(s.attends(vu)) << s.sortie();
  touche(s);

  // Up twice at the menu gives the 4 again; at the number, Up gives the 4,
  // Up again the 0.
  ASSERT_TRUE(s.attends("votre choix?\r\n"));
  s.envoie(HAUT + HAUT + "\r");
  ASSERT_TRUE(s.attends("cas 4\r\n")) << s.sortie();
  ASSERT_TRUE(s.attends("numero ? "));
  s.envoie(HAUT + HAUT + "\r");
  ASSERT_TRUE(s.attends(vu)) << s.sortie();
  touche(s);

  ASSERT_TRUE(s.attends("votre choix?\r\n"));
  s.envoie("0\r");
  ASSERT_TRUE(s.attends("Quitter sans enregistrer ? (o/n)\r\n"));
  s.envoie("o\r");
  touche(s);
  const int st = s.fin();
  ASSERT_TRUE(WIFEXITED(st));
  EXPECT_EQ(WEXITSTATUS(st), 0);
  EXPECT_EQ(s.sortie().find('\1'), std::string::npos);
  EXPECT_EQ(s.sortie().find("\x1b[?2004"), std::string::npos);  // bracketed paste
  EXPECT_EQ(s.sortie().find("\x1b[?1034"), std::string::npos);  // meta key
  EXPECT_EQ(s.sortie().find("\x1b[?1h"), std::string::npos);    // keypad mode
  const termios m = s.mode();
  EXPECT_TRUE((m.c_lflag & ICANON) && (m.c_lflag & ECHO));
}

TEST(TerminalEditing, SignalsInTheMiddleOfALineRestoreTheTerminal) {
  if (!BILLETTERIE_EDITION) GTEST_SKIP() << "built without line editing";
  const struct {
    const char* cas;
    int signal;
    bool clavier;  // Ctrl-C typed, or the signal sent
  } cas[] = {
      {"Ctrl-C", SIGINT, true},
      {"SIGTERM", SIGTERM, false},
      {"SIGHUP", SIGHUP, false},
  };
  for (const auto& c : cas) {
    DossierTemporaire d;
    PtySession s(d.chemin());
    ASSERT_TRUE(s.attends("votre choix?\r\n")) << c.cas;
    s.envoie("12");
    ASSERT_TRUE(s.attends("12")) << c.cas;
    EXPECT_FALSE(s.mode().c_lflag & ICANON) << c.cas << ": the editor reads key by key";
    if (c.clavier)
      s.envoie("\x03");
    else
      s.signale(c.signal);
    const int st = s.fin();
    ASSERT_TRUE(WIFSIGNALED(st)) << c.cas;
    EXPECT_EQ(WTERMSIG(st), c.signal) << c.cas;
    EXPECT_TRUE(s.sortie().ends_with("\x1b[0m")) << c.cas;
    const termios m = s.mode();
    EXPECT_TRUE((m.c_lflag & ICANON) && (m.c_lflag & ECHO)) << c.cas;
  }
}

TEST(TerminalEditing, EndOfInputInsideADialogue) {
  DossierTemporaire d;
  PtySession s(d.chemin());
  ASSERT_TRUE(s.attends("votre choix?\r\n"));
  s.envoie("3\r");
  ASSERT_TRUE(s.attends("nom ?\r\n"));
  s.envoie("\x04");
  const int st = s.fin();
  ASSERT_TRUE(WIFEXITED(st));
  EXPECT_EQ(WEXITSTATUS(st), 4);
  // Ctrl-D writes nothing; the line that says so has a line of its own.
  EXPECT_TRUE(s.sortie().ends_with(
      "nom ?\r\nbilletterie : fin de l entree au milieu d une saisie, rien n a ete "
      "enregistre.\r\n\x1b[0m"))
      << s.sortie();
}

TEST(TerminalEditing, StoppedWithCtrlZTheLineGoesOnAfterFg) {
  if (!BILLETTERIE_EDITION) GTEST_SKIP() << "built without line editing";
  // A shell with job control, for Ctrl-Z to stop the program and fg to
  // bring it back.
  DossierTemporaire d;
  PtySession s(d.chemin(), "/bin/bash", {"PS1=$ "}, {"--norc", "--noprofile", "-i"});
  ASSERT_TRUE(s.attends("$ "));
  s.envoie(std::string(BILLETTERIE_BIN) + "\r");
  ASSERT_TRUE(s.attends("votre choix?\r\n"));
  s.envoie("12");
  ASSERT_TRUE(s.attends("12"));
  s.envoie("\x1a");
  ASSERT_TRUE(s.attends("Stopped")) << s.sortie();
  ASSERT_TRUE(s.attends("$ "));
  s.envoie("fg\r");
  ASSERT_TRUE(s.attends(std::string(BILLETTERIE_BIN) + "\r\n"));
  ASSERT_TRUE(s.attends_touche());
  // Still the editor, on the line typed before the stop: "12" becomes "9".
  s.envoie("\x7f\x7f" "9\r");
  ASSERT_TRUE(s.attends("cas 9\r\n")) << s.sortie();
  ASSERT_TRUE(s.attends_touche());
  s.envoie(" ");
  ASSERT_TRUE(s.attends("votre choix?\r\n"));
  s.envoie("0\r");
  touche(s);
  ASSERT_TRUE(s.attends("$ "));
  s.envoie("exit $?\r");
  const int st = s.fin();
  ASSERT_TRUE(WIFEXITED(st));
  EXPECT_EQ(WEXITSTATUS(st), 0);
}
