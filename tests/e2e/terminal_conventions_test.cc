// The colour conventions on a terminal: NO_COLOR, TERM unset or dumb, and
// --couleur, which overrides both.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include "support/program.h"
#include "support/pty_session.h"

// Each row runs the program on a pseudo-terminal in its own temporary directory, quits through
// choice 0 and a key, then judges the whole output received. Colours and clearing are expected
// separately: NO_COLOR=1 drops the colours but still clears, while --couleur=toujours over
// TERM=dumb colours without clearing.
TEST(TerminalConventions, ColoursAndClearScreenByEnvironmentAndOption) {
  const struct {
    const char* cas;
    Environnement env;
    std::vector<std::string> arguments;
    bool couleurs;
    bool efface;
  } cas[] = {
      {"a terminal", {}, {}, true, true},
      {"NO_COLOR set", {"NO_COLOR=1"}, {}, false, true},
      {"NO_COLOR empty", {"NO_COLOR="}, {}, true, true},
      {"TERM=dumb", {"TERM=dumb"}, {}, false, false},
      {"TERM unset", {"TERM"}, {}, false, false},
      {"TERM empty", {"TERM="}, {}, false, false},
      {"--couleur=jamais", {}, {"--couleur=jamais"}, false, true},
      {"--couleur=auto and NO_COLOR", {"NO_COLOR=oui"}, {"--couleur=auto"}, false, true},
      {"--couleur=toujours over NO_COLOR", {"NO_COLOR=1"}, {"--couleur=toujours"}, true, true},
      {"--couleur=toujours over TERM=dumb", {"TERM=dumb"}, {"--couleur=toujours"}, true, false},
  };
  // Each answer waits for its prompt, and the output is judged only after the exit, since the
  // closing reset must be its very last bytes. A failed ASSERT ends the test, so later rows do not
  // run.
  for (const auto& c : cas) {
    DossierTemporaire d;
    PtySession s(d.chemin(), BILLETTERIE_BIN, c.env, c.arguments);
    ASSERT_TRUE(s.attends("votre choix?\r\n")) << c.cas;
    s.envoie("0\r");
    ASSERT_TRUE(s.attends("Appuyez sur une touche pour poursuivre\r\n")) << c.cas;
    ASSERT_TRUE(s.attends_touche()) << c.cas;
    s.envoie(" ");
    const int st = s.fin();
    ASSERT_TRUE(WIFEXITED(st)) << c.cas;
    EXPECT_EQ(WEXITSTATUS(st), 0) << c.cas;
    const std::string& o = s.recu();
    EXPECT_EQ(o.find("\x1b[92m1 ajouter un spectacle") != std::string::npos, c.couleurs) << c.cas;
    EXPECT_EQ(o.ends_with("\x1b[0m"), c.couleurs) << c.cas;
    EXPECT_EQ(o.rfind("\x1b[H\x1b[2J", 0) == 0, c.efface) << c.cas;
    if (!c.couleurs && !c.efface) {
      EXPECT_EQ(o.find('\x1b'), std::string::npos) << c.cas << o;
    }
    // Rows that clear the screen do contain ESC, so here only the bright colour prefix is refused:
    // it matches 92 but not the clearing sequence.
    if (!c.couleurs) {
      EXPECT_EQ(o.find("\x1b[9"), std::string::npos) << c.cas;
    }
  }
}
