// What is stored is what the operator typed: the escape sequences of keys
// bound to nothing and of the terminal's replies leave no trace in a line,
// with the editor and with the terminal's canonical reads; a paste far
// past a line's limit keeps its start, costs no memory and leaves the rest
// of what was pasted to the questions after it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "support/program.h"
#include "support/pty_session.h"

namespace {

const std::string PAUSE = "Appuyez sur une touche pour poursuivre\r\n";

struct Cas {
  const char* nom;
  bool editeur;
  Environnement env;
  std::vector<std::string> arguments;
  std::string adresse;  // "ue", Home, "r", End, " 1"
};

void PrintTo(const Cas& c, std::ostream* os) { *os << c.nom; }

// The peak of the resident memory of process pid, in bytes.
long pic_memoire(pid_t pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/status");
  std::string l;
  while (std::getline(f, l))
    if (l.rfind("VmHWM:", 0) == 0) return std::stol(l.substr(6)) * 1024;
  return -1;
}

}  // namespace

class TerminalTyped : public testing::TestWithParam<Cas> {};

INSTANTIATE_TEST_SUITE_P(
    Lectures, TerminalTyped,
    testing::Values(Cas{"Editeur", true, {}, {}, "rue 1"},
                    // No editing there: Home and End are dropped as well.
                    Cas{"Canonique", false, {"TERM=dumb"}, {"--couleur=toujours"}, "uer 1"}),
    [](const testing::TestParamInfo<Cas>& i) { return std::string(i.param.nom); });

TEST_P(TerminalTyped, EscapeSequencesAreNoText) {
  const Cas& c = GetParam();
  if (c.editeur && !BILLETTERIE_EDITION) GTEST_SKIP() << "built without line editing";
  const std::string sequences[] = {
      "\x1b[15~",                          // F5
      "\x1b[1;5C",                         // Ctrl-Right
      "\x1b[2~",                           // Insert
      "\x1bOP",                            // F1
      "\x1b[?1;2c",                        // the terminal's attributes
      "\x1b[12;5R",                        // the cursor's place
      "\x1b]11;rgb:0000/0000/0000\x07",    // a colour, ended by BEL
      "\x1b]10;rgb:ffff/ffff/ffff\x1b\\",  // a colour, ended by ST
      "\x16\x1b[15~",                      // Ctrl-V F5
  };
  std::string nom, vu;
  for (const std::string& q : sequences) {
    vu += static_cast<char>('a' + vu.size());
    nom += vu.back() + q;
  }
  vu += 'z';
  nom += 'z';

  DossierTemporaire d;
  PtySession s(d.chemin(), BILLETTERIE_BIN, c.env, c.arguments);
  ASSERT_TRUE(s.attends("votre choix?\r\n"));
  s.envoie("3\r");
  ASSERT_TRUE(s.attends("nom ?\r\n"));
  s.envoie(nom + "\r");
  ASSERT_TRUE(s.attends("adresse ?\r\n"));
  s.envoie("ue\x1bOHr\x1bOF 1\r");
  ASSERT_TRUE(s.attends("ville ?\r\n"));
  s.envoie("Tours\r37000\r");
  ASSERT_TRUE(s.attends(PAUSE));
  ASSERT_TRUE(s.attends_touche());
  s.envoie(" ");
  ASSERT_TRUE(s.attends("votre choix?\r\n"));
  s.envoie("4\r");
  ASSERT_TRUE(s.attends("numero ? "));
  s.envoie("0\r");
  EXPECT_TRUE(s.attends("a pour nom \x1b[92m" + vu + "\x1b[37m, a pour adresse \x1b[92m" +
                        c.adresse + "\x1b[37m"))
      << s.recu();
}

TEST(TerminalPaste, FarPastTheLimitKeepsItsStartAndNoMemory) {
  if (!BILLETTERIE_EDITION) GTEST_SKIP() << "built without line editing";
  DossierTemporaire d;
  const std::string fichier = d.sous("pid");
  PtySession s(d.chemin(), [&] {
    ecris_fichier(fichier, std::to_string(getpid()));
    execl(BILLETTERIE_BIN, BILLETTERIE_BIN, static_cast<char*>(nullptr));
    return 127;
  });
  ASSERT_TRUE(s.attends("votre choix?\r\n"));
  const pid_t pid = std::stoi(lis_fichier(fichier));
  s.envoie("3\r");
  ASSERT_TRUE(s.attends("nom ?\r\n"));
  const long avant = pic_memoire(pid);
  ASSERT_GT(avant, 0);

  // 8 MiB of letters, then the other answers, the key for the pause and
  // what comes after it, in one paste.
  std::string nom;
  while (nom.size() < (8u << 20)) nom += "abcdefghijklmnopqrstuvwxyz";
  const size_t echo = s.recu().size();
  s.envoie(nom + "\rrue\rTours\r37000\r 4\r0\r");
  ASSERT_TRUE(s.attends("adresse ?\r\n", 60));
  // The line stopped growing at its limit: nothing more was drawn.
  EXPECT_LT(s.recu().size() - echo, 4096u);
  ASSERT_TRUE(s.attends(PAUSE));
  ASSERT_TRUE(s.attends("votre choix?\r\n"));
  ASSERT_TRUE(s.attends("numero ? "));
  EXPECT_TRUE(s.attends("a pour nom \x1b[92m" + nom.substr(0, 255) + "\x1b[37m, a pour adresse "))
      << s.recu().substr(s.recu().size() - 600);
  ASSERT_TRUE(s.attends(PAUSE));
  EXPECT_LT(pic_memoire(pid) - avant, 4l << 20);
}
