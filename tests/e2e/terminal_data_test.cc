// Texts from the data on a terminal: their control characters are shown in
// caret notation and never reach the terminal, whatever the colour
// settings; piped, the stored bytes are written as they are.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>

#include "store/save_and_load.h"
#include "support/program.h"
#include "support/pty_session.h"
#include "support/records_builder.h"

namespace {

// A title, a clipboard write (OSC 52), a cursor report request, the
// cursor hidden, a C1 CSI in UTF-8 and as a lone byte, DEL.
const std::string NOM = "CE\x1b]0;titre\x07X\x1b]52;c;cGF3bg==\x07";
const std::string ADRESSE = "rue\x1b[6n\x1b[?25l\xc2\x9b""6n\x9b""6n\x7f";
const std::string VU_NOM = "CE^[]0;titre^GX^[]52;c;cGF3bg==^G";
const std::string VU_ADRESSE = "rue^[[6n^[[?25lM-^[6nM-^[6n^?";

struct Poste {
  DossierTemporaire d;
  Poste() {
    const std::string donnees = d.sous("Informatique/Kelvora/");
    std::filesystem::create_directories(donnees);
    auto t = tables_vides();
    t->comites[0] = uncomite(NOM, {}, ADRESSE, "Tours\x1b" "c", 37000);
    t->fince = 1;
    enregistrer(*t, fichiers_dans(donnees));
  }
};

const std::string ENTREE = "11\n\n4\n0\n\n0\n\n";

}  // namespace

TEST(CompanionOnTerminal, ControlCharactersOfStoredTextsShowAndNeverReachTheTerminal) {
  const struct {
    const char* cas;
    Environnement env;
    std::vector<std::string> arguments;
  } cas[] = {
      {"colours", {}, {}},
      {"TERM=dumb", {"TERM=dumb"}, {}},
      {"NO_COLOR", {"NO_COLOR=1"}, {}},
      {"--couleur=jamais", {}, {"--couleur=jamais"}},
  };
  for (const auto& c : cas) {
    Poste p;
    PtySession s(p.d.chemin(), BILLETTERIE_BIN, c.env, c.arguments);
    ASSERT_TRUE(s.attends("votre choix?")) << c.cas;
    s.envoie("11\r");
    ASSERT_TRUE(s.attends_touche()) << c.cas;
    s.envoie(" ");
    ASSERT_TRUE(s.attends("votre choix?")) << c.cas;
    s.envoie("4\r");
    ASSERT_TRUE(s.attends("numero ? ")) << c.cas;
    s.envoie("0\r");
    ASSERT_TRUE(s.attends("Tours^[c")) << c.cas << ": " << s.recu();
    ASSERT_TRUE(s.attends_touche()) << c.cas;
    s.envoie(" ");
    ASSERT_TRUE(s.attends("votre choix?")) << c.cas;
    s.envoie("0\r");
    ASSERT_TRUE(s.attends_touche()) << c.cas;
    s.envoie(" ");
    const int st = s.fin();
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << c.cas;
    const std::string& x = s.recu();
    EXPECT_NE(x.find(VU_NOM), std::string::npos) << c.cas << ": " << x;
    EXPECT_NE(x.find(VU_ADRESSE), std::string::npos) << c.cas << ": " << x;
    for (const std::string brut : {"\x1b]", "\x1b[6n", "\x1b[?25l", "\x9b", "\x1b" "c", "\x07"})
      EXPECT_EQ(x.find(brut), std::string::npos) << c.cas << ": " << x;
  }
}

TEST(CompanionOnTerminal, PipedTheStoredBytesAreWrittenAsTheyAre) {
  Poste p;
  const Execution r = lance(ENTREE, p.d.chemin());
  EXPECT_EQ(r.statut, 0);
  EXPECT_NE(r.ecrit.find("pour nom " + NOM + ", a pour adresse " + ADRESSE + " ,a Tours\x1b" "c\n"),
            std::string::npos)
      << r.ecrit;
}
