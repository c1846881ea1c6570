// Garbage typed on the terminal: control characters, escape sequences, a
// 10,000-byte line and every byte value reach each reader, which answers
// with its message and goes on; the terminal is restored at the end. Both
// with the line editor and with the terminal's canonical reads (TERM=dumb).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include "support/program.h"
#include "support/pty_session.h"

namespace {

const std::string POSITIF = "Le nombre entre doit etre supperieur a zero, merci.\r\n";
const std::string PRIX = "Veuillez entrer un nombre entier, svp.\r\n";
const std::string CHOIX = "merci d entrer a, b ou c.\r\n";

// The bytes 1 to 255 but the line ends, each control character made
// literal with Ctrl-V, so that the terminal hands it over as typed rather
// than acting on it (Ctrl-C, Ctrl-Z, Ctrl-S...). NUL goes as Ctrl-V Ctrl-@.
std::string tous_les_octets() {
  std::string s = "\x16";
  s += '\0';
  for (int c = 1; c < 256; ++c) {
    if (c == '\n' || c == '\r') continue;
    if (c < 32 || c == 127) s += '\x16';
    s += static_cast<char>(c);
  }
  return s;
}

const std::string ECHAPPEMENTS = "\x16\x1b[A\x16\x1b[2~\x16\x1bOP\x16\x1b[1;5C";
const std::string CONTROLES_SANS_SIGNAL = "\x16\x01\x16\x02\x16\x07\x16\x08";
// Ctrl-C, Ctrl-Z, Ctrl-\\, Ctrl-S, Ctrl-Q: the line editor, like any other,
// leaves them to the terminal, which acts on them even after Ctrl-V (a
// signal, the output stopped or started again).
const std::string SIGNAUX = "\x03\x1a\x1c\x13\x11";

std::string avec_signaux() {
  std::string s;
  for (const char c : SIGNAUX) s += std::string("\x16") + c;
  return s;
}

std::string sans_signaux(const std::string& s) {
  std::string r;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\x16' && i + 1 < s.size() && SIGNAUX.find(s[i + 1]) != std::string::npos) {
      ++i;
      continue;
    }
    r += s[i];
    if (s[i] == '\x16' && i + 1 < s.size()) r += s[++i];
  }
  return r;
}

struct Cas {
  const char* nom;
  Environnement env;
  std::vector<std::string> arguments;
  bool signaux_litteraux;
};

void PrintTo(const Cas& c, std::ostream* os) { *os << c.nom; }

}  // namespace

class TerminalGarbage : public testing::TestWithParam<Cas> {};

INSTANTIATE_TEST_SUITE_P(
    Lectures, TerminalGarbage,
    testing::Values(Cas{"Editeur", {}, {}, false},
                    Cas{"Canonique", {"TERM=dumb"}, {"--couleur=toujours"}, true}),
    [](const testing::TestParamInfo<Cas>& i) { return std::string(i.param.nom); });

TEST_P(TerminalGarbage, EveryReaderAnswersAndGoesOn) {
  const Cas& c = GetParam();
  const auto garde = [&](const std::string& s) { return c.signaux_litteraux ? s : sans_signaux(s); };
  const std::string tous = garde(tous_les_octets());
  const std::string CONTROLES = CONTROLES_SANS_SIGNAL + garde(avec_signaux());
  DossierTemporaire d;
  PtySession s(d.chemin(), BILLETTERIE_BIN, c.env, c.arguments);
  ASSERT_TRUE(s.attends("votre choix?\r\n"));

  // The menu's number reader.
  for (const std::string& ligne :
       {tous, ECHAPPEMENTS, CONTROLES, std::string(10000, '7')}) {
    s.envoie(ligne + "\r");
    ASSERT_TRUE(s.attends(POSITIF)) << s.recu().substr(s.recu().size() - 200);
  }

  // A show: garbage is a name as good as any; the day and the price refuse it.
  s.envoie("1\r");
  ASSERT_TRUE(s.attends("nom ?\r\n"));
  s.envoie(tous + "\r");
  ASSERT_TRUE(s.attends("lieu ?\r\n"));
  // Escape sequences are no text, even after Ctrl-V: alone, they leave the
  // place empty, which is asked again.
  s.envoie(ECHAPPEMENTS + "\r");
  ASSERT_TRUE(s.attends("merci de renseigner ce champs, c est obligatoire\r\n"));
  s.envoie("L" + ECHAPPEMENTS + "\r");
  ASSERT_TRUE(s.attends("date (jour) ?\r\n"));
  s.envoie(CONTROLES + "\r");
  ASSERT_TRUE(s.attends(POSITIF));
  s.envoie("1\r1\r30\r5\r");
  ASSERT_TRUE(s.attends("prix des places de type a ?\r\n"));
  s.envoie(tous + "\r");
  ASSERT_TRUE(s.attends(PRIX));
  s.envoie("10\r5\r10\r5\r10\r");
  ASSERT_TRUE(s.attends("Appuyez sur une touche pour poursuivre\r\n"));
  ASSERT_TRUE(s.attends_touche());
  s.envoie("\x1b[15~");  // F5 as the key

  // A council, then an order: the kind question and the seat letter.
  ASSERT_TRUE(s.attends("votre choix?\r\n"));
  s.envoie("3\rCE\rrue\rville\r1\r");
  ASSERT_TRUE(s.attends("Appuyez sur une touche pour poursuivre\r\n"));
  ASSERT_TRUE(s.attends_touche());
  s.envoie("k");
  ASSERT_TRUE(s.attends("votre choix?\r\n"));
  s.envoie("5\r" + CONTROLES + "\r");
  ASSERT_TRUE(s.attends("(entrer a pour un spectacle, b pour une sortie)\r\n"));
  ASSERT_TRUE(s.attends("(entrer a pour un spectacle, b pour une sortie)\r\n"));
  s.envoie("a\r0\r0\r");
  ASSERT_TRUE(s.attends(CHOIX));
  s.envoie(tous + "\r");
  ASSERT_TRUE(s.attends(CHOIX));
  s.envoie("a\r1\r1\r1\r29\r");
  ASSERT_TRUE(s.attends("-dev-5\r\n"));
  ASSERT_TRUE(s.attends("Appuyez sur une touche pour poursuivre\r\n"));
  ASSERT_TRUE(s.attends_touche());
  s.envoie("\x1b");

  ASSERT_TRUE(s.attends("votre choix?\r\n"));
  s.envoie("9\r");
  ASSERT_TRUE(s.attends("finspect\r\n1\r\nfince\r\n1\r\nfincomm\r\n1\r\n"));
  ASSERT_TRUE(s.attends_touche());
  s.envoie(" ");
  ASSERT_TRUE(s.attends("votre choix?\r\n"));
  s.envoie("0\r");
  // Unsaved entries: the quit asks first.
  ASSERT_TRUE(s.attends("Quitter sans enregistrer ? (o/n)\r\n"));
  s.envoie("o\r");
  ASSERT_TRUE(s.attends_touche());
  s.envoie(" ");
  const int st = s.fin();
  ASSERT_TRUE(WIFEXITED(st));
  EXPECT_EQ(WEXITSTATUS(st), 0);
  EXPECT_TRUE(s.recu().ends_with("\x1b[0m"));
  const termios m = s.mode();
  EXPECT_TRUE((m.c_lflag & ICANON) && (m.c_lflag & ECHO));
}
