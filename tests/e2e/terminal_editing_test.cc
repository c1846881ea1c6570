// Line editing on a terminal: what the operator sees on the line is what is
// stored; the earlier answers come back with Up; the editor writes nothing
// else (no bracketed paste, no marks of the prompt) and leaves the signals
// and the terminal's restore as they were.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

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

// The screen of a terminal like xterm, as far as the editor's output needs:
// automatic margins with the wrap left pending at the last column, cursor
// movements, erasing, inserting and deleting characters. A resize keeps
// the rows as they are (no rewrapping), cut or widened.
class Ecran {
 public:
  Ecran(int lignes, int colonnes) : colonnes_(colonnes), ecran_(lignes, vide(colonnes)) {}

  void montre(const std::string& octets) {
    for (size_t i = 0; i < octets.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(octets[i]);
      if (c == 0x1b && i + 1 < octets.size() && octets[i + 1] == '[') {
        size_t fin = i + 2;
        while (fin < octets.size() && !(octets[fin] >= 0x40 && octets[fin] <= 0x7e)) ++fin;
        if (fin == octets.size()) return;
        sequence(octets.substr(i + 2, fin - i - 2), octets[fin]);
        i = fin;
      } else if (c == 0x1b) {
        ++i;  // ESC and one byte: nothing the editor needs
      } else if (c == '\r') {
        place(ligne_, 0);
      } else if (c == '\n') {
        descends();
      } else if (c == '\b') {
        place(ligne_, colonne_ - 1);
      } else if (c >= 0x20 && (c & 0xc0) != 0x80) {
        size_t n = 1;
        while (i + n < octets.size() && (octets[i + n] & 0xc0) == 0x80) ++n;
        ecris(octets.substr(i, n));
        i += n - 1;
      }
    }
  }
  void redimensionne(int colonnes) {
    colonnes_ = colonnes;
    for (auto& l : ecran_) l.resize(static_cast<size_t>(colonnes), " ");
    place(ligne_, colonne_);
  }
  // Row n with its trailing blanks left out.
  std::string ligne(size_t n) const {
    std::string r;
    for (const std::string& c : ecran_[n]) r += c;
    return r.substr(0, r.find_last_not_of(' ') + 1);
  }
  size_t lignes() const { return ecran_.size(); }

 private:
  using Ligne = std::vector<std::string>;
  static Ligne vide(int colonnes) { return Ligne(static_cast<size_t>(colonnes), " "); }
  Ligne& courante() { return ecran_[static_cast<size_t>(ligne_)]; }
  void place(int l, int c) {
    ligne_ = std::clamp(l, 0, static_cast<int>(ecran_.size()) - 1);
    colonne_ = std::clamp(c, 0, colonnes_ - 1);
    en_marge_ = false;
  }
  void descends() {
    if (ligne_ + 1 == static_cast<int>(ecran_.size())) {
      ecran_.erase(ecran_.begin());
      ecran_.push_back(vide(colonnes_));
    } else {
      ++ligne_;
    }
    en_marge_ = false;
  }
  void ecris(const std::string& car) {
    if (en_marge_) {
      descends();
      colonne_ = 0;
    }
    if (insertion_) {
      courante().insert(courante().begin() + colonne_, car);
      courante().pop_back();
    } else {
      courante()[static_cast<size_t>(colonne_)] = car;
    }
    if (colonne_ + 1 == colonnes_)
      en_marge_ = true;
    else
      ++colonne_;
  }
  void sequence(const std::string& p, char fin) {
    const int n = p.empty() || p[0] == '?' ? 1 : std::max(1, std::atoi(p.c_str()));
    Ligne& l = courante();
    const auto ici = l.begin() + colonne_;
    switch (fin) {
      case 'A': place(ligne_ - n, colonne_); break;
      case 'B': place(ligne_ + n, colonne_); break;
      case 'C': place(ligne_, colonne_ + n); break;
      case 'D': place(ligne_, colonne_ - n); break;
      case 'H': {
        const size_t pv = p.find(';');
        place((p.empty() ? 1 : std::atoi(p.c_str())) - 1,
              (pv == std::string::npos ? 1 : std::atoi(p.c_str() + pv + 1)) - 1);
        break;
      }
      case 'J':
        if (p == "2")
          for (auto& r : ecran_) r = vide(colonnes_);
        break;
      case 'K': std::fill(ici, l.end(), " "); break;
      case 'P':
        l.erase(ici, ici + std::min<long>(n, l.end() - ici));
        l.resize(static_cast<size_t>(colonnes_), " ");
        break;
      case '@':
        l.insert(ici, static_cast<size_t>(n), " ");
        l.resize(static_cast<size_t>(colonnes_));
        break;
      case 'h':
      case 'l':
        if (p == "4") insertion_ = fin == 'h';
        break;
      default: break;  // colours and modes
    }
  }
  int colonnes_;
  std::vector<Ligne> ecran_;
  int ligne_ = 0, colonne_ = 0;
  bool en_marge_ = false, insertion_ = false;
};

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
  ASSERT_TRUE(s.attends(vu)) << s.recu();
  touche(s);

  // Up twice at the menu gives the 4 again; at the number, Up gives the 4,
  // Up again the 0.
  ASSERT_TRUE(s.attends("votre choix?\r\n"));
  s.envoie(HAUT + HAUT + "\r");
  ASSERT_TRUE(s.attends("cas 4\r\n")) << s.recu();
  ASSERT_TRUE(s.attends("numero ? "));
  s.envoie(HAUT + HAUT + "\r");
  ASSERT_TRUE(s.attends(vu)) << s.recu();
  touche(s);

  ASSERT_TRUE(s.attends("votre choix?\r\n"));
  s.envoie("0\r");
  ASSERT_TRUE(s.attends("Quitter sans enregistrer ? (o/n)\r\n"));
  s.envoie("o\r");
  touche(s);
  const int st = s.fin();
  ASSERT_TRUE(WIFEXITED(st));
  EXPECT_EQ(WEXITSTATUS(st), 0);
  EXPECT_EQ(s.recu().find('\1'), std::string::npos);
  EXPECT_EQ(s.recu().find("\x1b[?2004"), std::string::npos);  // bracketed paste
  EXPECT_EQ(s.recu().find("\x1b[?1034"), std::string::npos);  // meta key
  EXPECT_EQ(s.recu().find("\x1b[?1h"), std::string::npos);    // keypad mode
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
    EXPECT_TRUE(s.recu().ends_with("\x1b[0m")) << c.cas;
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
  EXPECT_TRUE(s.recu().ends_with(
      "nom ?\r\nbilletterie : fin de l entree au milieu d une saisie, rien n a ete "
      "enregistre.\r\n\x1b[0m"))
      << s.recu();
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
  ASSERT_TRUE(s.attends("Stopped")) << s.recu();
  ASSERT_TRUE(s.attends("$ "));
  s.envoie("fg\r");
  ASSERT_TRUE(s.attends(std::string(BILLETTERIE_BIN) + "\r\n"));
  ASSERT_TRUE(s.attends_touche());
  // Still the editor, on the line typed before the stop: "12" becomes "9".
  s.envoie("\x7f\x7f" "9\r");
  ASSERT_TRUE(s.attends("cas 9\r\n")) << s.recu();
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

TEST(TerminalEditing, AfterAResizeInTheMiddleOfALineHomeGoesToItsStart) {
  if (!BILLETTERIE_EDITION) GTEST_SKIP() << "built without line editing";
  // 60 characters, all different: two rows at 40 columns, three at 30.
  const std::string nom = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ01234567";
  const std::string vu = "X" + nom;
  // Home sent at once (the keys may then come before the editor hears of
  // the resize), or once the line is drawn again at the new width.
  for (const bool redessinee : {false, true}) {
    DossierTemporaire d;
    PtySession s(d.chemin());
    s.fenetre(40, 40);
    Ecran e(40, 40);
    ASSERT_TRUE(s.attends("votre choix?\r\n"));
    s.envoie("3\r");
    ASSERT_TRUE(s.attends("nom ?\r\n"));
    s.envoie(nom);
    ASSERT_TRUE(s.attends(nom.substr(50)));
    e.montre(s.recu());
    const size_t avant = s.recu().size();
    s.fenetre(40, 30);
    e.redimensionne(30);
    if (redessinee) {
      ASSERT_TRUE(s.attends(nom.substr(30, 30))) << s.recu().substr(avant);
    }
    s.envoie(DEBUT + "X\r");
    ASSERT_TRUE(s.attends("adresse ?\r\n"));
    e.montre(s.recu().substr(avant));
    // The screen shows the line as it is, wrapped at 30 columns.
    size_t l = 0;
    while (l < e.lignes() && e.ligne(l) != "nom ?") ++l;
    ASSERT_LT(l + 4, e.lignes()) << s.recu();
    const std::string apres = s.recu().substr(avant);
    EXPECT_EQ(e.ligne(l + 1), vu.substr(0, 30)) << redessinee << apres;
    EXPECT_EQ(e.ligne(l + 2), vu.substr(30, 30)) << redessinee << apres;
    EXPECT_EQ(e.ligne(l + 3), vu.substr(60)) << redessinee << apres;
    EXPECT_EQ(e.ligne(l + 4), "adresse ?") << redessinee << apres;

    s.envoie("rue 1\r");
    ASSERT_TRUE(s.attends("ville ?\r\n"));
    s.envoie("Tours\r");
    ASSERT_TRUE(s.attends("code ?\r\n"));
    s.envoie("37000\r");
    touche(s);
    ASSERT_TRUE(s.attends("votre choix?\r\n"));
    s.envoie("4\r");
    ASSERT_TRUE(s.attends("numero ? "));
    s.envoie("0\r");
    EXPECT_TRUE(s.attends("a pour nom \x1b[92m" + vu + "\x1b[37m")) << s.recu();
  }
}
