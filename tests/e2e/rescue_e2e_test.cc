// The real program on a pseudo-terminal: unsaved entries survive a kill or
// a signal and are offered back at the next start; the quit and the load
// ask first. Piped, nothing of this shows and no copy is written.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <filesystem>

#include "support/data_dir.h"
#include "support/program.h"
#include "support/pty_session.h"

namespace {

const std::string PAUSE = "Appuyez sur une touche pour poursuivre\r\n";
const std::string CHOIX = "votre choix?\r\n";
const std::string GARDEES =
    "billetterie : les saisies non enregistrees sont gardees dans la copie de secours, "
    "elles seront proposees au prochain demarrage.\r\n";
const std::string REPRENDRE = "Reprendre ce travail ? (o/n)\r\n";

// A scratch working directory with its data directory, and a state
// directory of its own.
struct Poste {
  DossierTemporaire d;
  std::string etat = d.sous("etat");
  Environnement env{"XDG_STATE_HOME=" + etat};
  std::string donnees = d.sous("Informatique/Kelvora");
  explicit Poste(bool avec_donnees = true) {
    if (avec_donnees) std::filesystem::create_directories(donnees);
  }
  std::map<std::string, std::string> copies() const { return contenu(etat + "/billetterie"); }
  // The five counts as the data files hold them.
  std::string comptes() const { return lis_fichier(donnees + "/" + nom_fichier(INDEX_NOMBRES)); }
};

// Waits for the pause and presses a key once the key wait is on.
void passe_pause(PtySession& s) {
  ASSERT_TRUE(s.attends(PAUSE)) << s.recu();
  ASSERT_TRUE(s.attends_touche());
  s.envoie(" ");
}

// Types one menu choice and its answers, then presses a key at the pause.
void choix(PtySession& s, const std::string& lignes) {
  ASSERT_TRUE(s.attends(CHOIX));
  s.envoie(lignes);
  passe_pause(s);
}

const std::string UN_CE = "3\rCE\rrue\rville\r1\r";
const std::string UNE_SORTIE = "12\rChambord\rBlois\r10\r20\r30\r";

bool termine_par(PtySession& s, int statut) {
  const int st = s.fin();
  return WIFEXITED(st) && WEXITSTATUS(st) == statut;
}

}  // namespace

TEST(RescueCopyOnTerminal, KilledAfterEntriesTheNextStartOffersThemAndRestoresThemExactly) {
  Poste p;
  {
    PtySession s(p.d.chemin(), BILLETTERIE_BIN, p.env);
    choix(s, UN_CE);
    choix(s, UNE_SORTIE);
    ASSERT_TRUE(s.attends(CHOIX));
    s.signale(SIGKILL);
    const int st = s.fin();
    ASSERT_TRUE(WIFSIGNALED(st));
  }
  ASSERT_EQ(p.copies().size(), 1u);

  PtySession s(p.d.chemin(), BILLETTERIE_BIN, p.env);
  ASSERT_TRUE(
      s.attends(", travail non enregistre : spectacles 0, comites 1, commandes 0, "
                "factures 0, sorties 1\r\n" +
                REPRENDRE))
      << s.recu();
  EXPECT_NE(s.recu().find("Copie de secours du "), std::string::npos);
  s.envoie("o\r");
  // Said taken back, and kept on screen until a key.
  ASSERT_TRUE(s.attends("travail repris : spectacles 0, comites 1, commandes 0, factures 0, "
                        "sorties 1\r\n"))
      << s.recu();
  passe_pause(s);
  choix(s, "10\r");
  // Saved: the quit no longer asks.
  choix(s, "0\r");
  ASSERT_TRUE(termine_par(s, 0));
  EXPECT_TRUE(p.copies().empty());

  // The same entries typed and saved in one piped session.
  Poste q;
  const Execution r =
      lance("3\nCE\nrue\nville\n1\n\n12\nChambord\nBlois\n10\n20\n30\n\n10\n\n0\n\n", q.d.chemin(),
            10.0, BILLETTERIE_BIN, {}, q.env);
  ASSERT_EQ(r.statut, 0);
  EXPECT_EQ(contenu(p.donnees), contenu(q.donnees));
  EXPECT_EQ(contenu(p.donnees).size(), 6u);
}

TEST(RescueCopyOnTerminal, ASignalEndsAsBeforeAndSaysTheCopyStays) {
  for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
    Poste p;
    {
      PtySession s(p.d.chemin(), BILLETTERIE_BIN, p.env);
      choix(s, UN_CE);
      ASSERT_TRUE(s.attends(CHOIX));
      if (sig == SIGINT)
        s.envoie("\x03");
      else
        s.signale(sig);
      const int st = s.fin();
      ASSERT_TRUE(WIFSIGNALED(st)) << sig;
      EXPECT_EQ(WTERMSIG(st), sig);
      EXPECT_TRUE(s.recu().ends_with("\x1b[0m\r\n" + GARDEES)) << s.recu();
      EXPECT_TRUE((s.mode().c_lflag & ICANON) && (s.mode().c_lflag & ECHO));
    }
    PtySession s(p.d.chemin(), BILLETTERIE_BIN, p.env);
    ASSERT_TRUE(s.attends("comites 1, commandes 0, factures 0, sorties 0\r\n" + REPRENDRE)) << sig;
    s.envoie("n\r");
    ASSERT_TRUE(s.attends("Copie de secours supprimee, ce travail est abandonne.\r\n"));
    passe_pause(s);
    ASSERT_TRUE(s.attends(CHOIX));
    EXPECT_TRUE(p.copies().empty());
    s.envoie("\x04");
    ASSERT_TRUE(termine_par(s, 0));
  }
}

TEST(RescueCopyOnTerminal, CtrlDSaysTheCopyStaysOnALineOfItsOwn) {
  const struct {
    const char* cas;
    std::string avant;  // typed after the entry, before Ctrl-D
    std::string attendu;
    int statut;
  } cas[] = {
      {"menu", "", CHOIX + GARDEES, 0},
      {"pause", "102\r", PAUSE + GARDEES, 0},
      {"dialogue", "1\r",
       "nom ?\r\nbilletterie : fin de l entree au milieu d une saisie, rien n a ete "
       "enregistre.\r\n" +
           GARDEES,
       4},
      // After a prompt that leaves the cursor on its line.
      {"question", "4\r",
       "numero ? \r\nbilletterie : fin de l entree au milieu d une saisie, rien n a ete "
       "enregistre.\r\n" +
           GARDEES,
       4},
  };
  for (const auto& c : cas) {
    Poste p;
    PtySession s(p.d.chemin(), BILLETTERIE_BIN, p.env);
    choix(s, UN_CE);
    ASSERT_TRUE(s.attends(CHOIX));
    s.envoie(c.avant);
    // Ctrl-D once the reader is there: typed while the terminal is still in
    // its own mode between two reads, the driver would take it itself.
    if (!c.avant.empty()) {
      ASSERT_TRUE(s.attends(c.attendu.substr(0, c.attendu.find("\r\n")))) << c.cas;
    }
    if (c.cas == std::string("pause") || BILLETTERIE_EDITION) {
      ASSERT_TRUE(s.attends_touche()) << c.cas;
    }
    s.envoie("\x04");
    ASSERT_TRUE(termine_par(s, c.statut)) << c.cas;
    EXPECT_TRUE(s.recu().ends_with(c.attendu + "\x1b[0m")) << c.cas << ": " << s.recu();
    EXPECT_EQ(p.copies().size(), 1u) << c.cas;
  }
}

TEST(RescueCopyOnTerminal, TheQuitAsksBeforeDiscardingEntries) {
  Poste p;
  PtySession s(p.d.chemin(), BILLETTERIE_BIN, p.env);
  choix(s, UN_CE);
  const std::string question =
      "cas 0\r\nDes saisies ne sont pas enregistrees. Quitter sans enregistrer ? (o/n)\r\n";
  ASSERT_TRUE(s.attends(CHOIX));
  s.envoie("0\r");
  ASSERT_TRUE(s.attends(question));
  s.envoie("n\r");
  passe_pause(s);
  ASSERT_TRUE(s.attends(CHOIX));
  EXPECT_EQ(p.copies().size(), 1u);
  s.envoie("0\r");
  ASSERT_TRUE(s.attends(question));
  s.envoie("peut-etre\r");
  ASSERT_TRUE(s.attends("(o/n)\r\n"));
  s.envoie("o\r");
  passe_pause(s);
  ASSERT_TRUE(termine_par(s, 0));
  EXPECT_TRUE(p.copies().empty());
  EXPECT_EQ(s.recu().find("billetterie :"), std::string::npos);
}

TEST(RescueCopyOnTerminal, TheLoadAsksAndAFailedLoadKeepsTheWork) {
  Poste p(false);  // no data directory: the load stops with 3
  {
    PtySession s(p.d.chemin(), BILLETTERIE_BIN, p.env);
    choix(s, UN_CE);
    const std::string question =
        "cas11\r\nDes saisies ne sont pas enregistrees. Le chargement les remplace, charger "
        "quand meme ? (o/n)\r\n";
    ASSERT_TRUE(s.attends(CHOIX));
    s.envoie("11\r");
    ASSERT_TRUE(s.attends(question));
    s.envoie("n\r");
    passe_pause(s);
    ASSERT_TRUE(s.attends(CHOIX));
    s.envoie("11\r");
    ASSERT_TRUE(s.attends(question));
    s.envoie("o\r");
    ASSERT_TRUE(s.attends("Runtime error 3 at 0x"));
    ASSERT_TRUE(termine_par(s, 3));
    EXPECT_NE(s.recu().find("\r\n\r\n" + GARDEES), std::string::npos) << s.recu();
  }
  PtySession s(p.d.chemin(), BILLETTERIE_BIN, p.env);
  ASSERT_TRUE(s.attends("comites 1, commandes 0, factures 0, sorties 0\r\n" + REPRENDRE));
  s.envoie("\x04");  // end of input at the offer: the copy stays
  ASSERT_TRUE(termine_par(s, 0));
  EXPECT_EQ(p.copies().size(), 1u);
}

TEST(RescueCopyOnTerminal, PipedNothingChangesAndNoCopyIsWritten) {
  Poste p;
  {  // a copy left by a killed session
    PtySession s(p.d.chemin(), BILLETTERIE_BIN, p.env);
    choix(s, UN_CE);
    ASSERT_TRUE(s.attends(CHOIX));
    s.signale(SIGKILL);
    s.fin();
  }
  const auto avant = p.copies();
  ASSERT_EQ(avant.size(), 1u);

  const std::string entree = "3\nCE\nrue\nville\n1\n\n9\n\n0\n\n";
  const Execution r = lance(entree, p.d.chemin(), 10.0, BILLETTERIE_BIN, {}, p.env);
  EXPECT_EQ(r.statut, 0);
  EXPECT_EQ(r.erreurs, "");
  EXPECT_EQ(p.copies(), avant);
  // Without any state directory at all, byte for byte the same.
  Poste q;
  const Execution t =
      lance(entree, q.d.chemin(), 10.0, BILLETTERIE_BIN, {}, {"XDG_STATE_HOME", "HOME"});
  EXPECT_EQ(r.ecrit, t.ecrit);
  EXPECT_EQ(t.statut, 0);
  EXPECT_FALSE(std::filesystem::exists(q.etat));
  EXPECT_EQ(r.ecrit.find("(o/n)"), std::string::npos);
  EXPECT_NE(r.ecrit.find("fince\n1\n"), std::string::npos);
}

TEST(RescueCopyOnTerminal, TwoInstancesKeepTheirOwnCopyAndTheLaterSaveAsksFirst) {
  Poste p;
  PtySession a(p.d.chemin(), BILLETTERIE_BIN, p.env);
  choix(a, UN_CE);
  // The first one runs: its copy is not offered to the second.
  PtySession b(p.d.chemin(), BILLETTERIE_BIN, p.env);
  choix(b, UNE_SORTIE);
  EXPECT_EQ(b.recu().find("Reprendre"), std::string::npos) << b.recu();
  EXPECT_EQ(p.copies().size(), 2u);

  choix(a, "10\r");
  EXPECT_EQ(p.comptes(), nombres(0, 1, 0, 0, 0));
  const std::string question =
      "cas10\r\nLes fichiers de donnees ont ete changes par ailleurs depuis le dernier "
      "chargement ou enregistrement. Les remplacer ? (o/n)\r\n";
  ASSERT_TRUE(b.attends(CHOIX));
  b.envoie("10\r");
  ASSERT_TRUE(b.attends(question)) << b.recu();
  b.envoie("n\r");
  ASSERT_TRUE(b.attends(PAUSE));
  EXPECT_EQ(p.comptes(), nombres(0, 1, 0, 0, 0));
  ASSERT_TRUE(b.attends_touche());
  b.envoie(" ");
  ASSERT_TRUE(b.attends(CHOIX));
  b.envoie("10\r");
  ASSERT_TRUE(b.attends(question));
  b.envoie("o\r");
  ASSERT_TRUE(b.attends(PAUSE));
  EXPECT_EQ(p.comptes(), nombres(0, 0, 0, 0, 1));
  EXPECT_TRUE(p.copies().empty());
}

// Two windows on the same data, each with unsaved entries (one council,
// two councils), both closed; one copy taken back and saved; then the
// other: taken back, its save asks, and n leaves the first save whole.
TEST(RescueCopyOnTerminal, ACopyTakenBackNeverReplacesALaterSaveUnasked) {
  Poste p;
  {
    PtySession a(p.d.chemin(), BILLETTERIE_BIN, p.env);
    choix(a, UN_CE);
    PtySession b(p.d.chemin(), BILLETTERIE_BIN, p.env);
    choix(b, UN_CE);
    choix(b, UN_CE);
    for (PtySession* s : {&a, &b}) {
      ASSERT_TRUE(s->attends(CHOIX));
      s->signale(SIGHUP);
      ASSERT_TRUE(WIFSIGNALED(s->fin()));
    }
  }
  ASSERT_EQ(p.copies().size(), 2u);
  // Takes back the copy offered; returns its councils.
  const auto reprend = [](PtySession& s) {
    EXPECT_TRUE(s.attends(REPRENDRE)) << s.recu();
    const bool deux = s.recu().find("comites 2", s.recu().rfind("Copie de secours du ")) !=
                      std::string::npos;
    s.envoie("o\r");
    EXPECT_TRUE(s.attends("travail repris : spectacles 0, comites " + std::string(deux ? "2" : "1")))
        << s.recu();
    passe_pause(s);
    return deux ? 2 : 1;
  };
  int premiere;
  {
    PtySession s(p.d.chemin(), BILLETTERIE_BIN, p.env);
    premiere = reprend(s);
    choix(s, "10\r");
    choix(s, "0\r");
    ASSERT_TRUE(termine_par(s, 0));
  }
  const std::string sauves = p.comptes();
  ASSERT_EQ(sauves, nombres(0, premiere, 0, 0, 0));

  PtySession s(p.d.chemin(), BILLETTERIE_BIN, p.env);
  ASSERT_TRUE(s.attends(", factures 0, sorties 0\r\n"
                        "Les fichiers de donnees ont ete enregistres depuis, le "))
      << s.recu();
  EXPECT_EQ(reprend(s), 3 - premiere);
  ASSERT_TRUE(s.attends(CHOIX));
  s.envoie("10\r");
  ASSERT_TRUE(s.attends("Les remplacer ? (o/n)\r\n")) << s.recu();
  s.envoie("N\r");
  ASSERT_TRUE(s.attends("Rien n a ete enregistre, les fichiers de donnees sont restes tels qu ils "
                        "etaient.\r\n"));
  passe_pause(s);
  EXPECT_EQ(p.comptes(), sauves);
  EXPECT_EQ(p.copies().size(), 1u);
}

// On a terminal 60 columns wide, the notice on standard error, at an exit
// and from a signal's handler, and the next start's offer break between
// words; the counts stay as they were.
TEST(RescueCopyOnTerminal, TheNoticeAndTheOfferBreakBetweenWordsAtTheWindowsWidth) {
  const std::string gardees =
      "billetterie : les saisies non enregistrees sont gardees dans\r\n"
      "la copie de secours, elles seront proposees au prochain\r\n"
      "demarrage.\r\n";
  for (const bool signal : {false, true}) {
    Poste p;
    {
      PtySession s(p.d.chemin(), BILLETTERIE_BIN, p.env);
      s.fenetre(24, 60);
      choix(s, UN_CE);
      ASSERT_TRUE(s.attends(CHOIX));
      s.envoie(signal ? "\x03" : "\x04");
      s.fin();
      EXPECT_NE(s.recu().find(gardees), std::string::npos) << signal << ": " << s.recu();
    }
    PtySession s(p.d.chemin(), BILLETTERIE_BIN, p.env);
    s.fenetre(24, 60);
    ASSERT_TRUE(s.attends(", travail non\r\nenregistre : spectacles 0, comites 1, commandes 0, "
                          "factures\r\n0, sorties 0\r\n" +
                          REPRENDRE))
        << s.recu();
  }
}
