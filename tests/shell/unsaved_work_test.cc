// The questions and the rescue copy of a terminal session, and the piped
// warning, through the scripted console with a scratch state directory.
#include "shell/unsaved_work.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "shell/main_loop.h"
#include "store/file_error.h"
#include "support/data_dir.h"
#include "support/menu_text.h"
#include "support/program.h"
#include "support/scripted_console.h"
#include "support/tables_fixture.h"

namespace {

// Goes to the error output when a session ends with unsaved entries and a copy that holds them. It
// is absent after a save, a load or a quit that was agreed to.
const std::string GARDEES =
    "billetterie : les saisies non enregistrees sont gardees dans la copie de secours, "
    "elles seront proposees au prochain demarrage.\n";
// Printed again in full after each answer that is not taken, with ADMISES in between.
const std::string QUITTER =
    "Des saisies ne sont pas enregistrees. Quitter sans enregistrer ? (o/n)\n";
const std::string CHARGER =
    "Des saisies ne sont pas enregistrees. Le chargement les remplace, charger quand meme ? "
    "(o/n)\n";
// Asked when the data files are no longer as this session last knew them, whether from its start,
// a load or a save.
const std::string REMPLACER =
    "Les fichiers de donnees ont ete changes par ailleurs depuis le dernier chargement ou "
    "enregistrement. Les remplacer ? (o/n)\n";
const std::string REPRENDRE = "Reprendre ce travail ? (o/n)\n";
const std::string ADMISES = "Repondez par o (oui) ou n (non).\n";
// Follows an n to the offer at the start; the copy is deleted then, not kept for later.
const std::string ECARTEE = "Copie de secours supprimee, ce travail est abandonne.\n";
// What an answer n leaves.
const std::string RESTE = "Le programme continue, les saisies restent a enregistrer (choix 10).\n";
const std::string PAS_CHARGE = "Rien n a ete charge, les saisies sont gardees.\n";
const std::string PAS_ENREGISTRE =
    "Rien n a ete enregistre, les fichiers de donnees sont restes tels qu ils etaient.\n";

// A council entered, with the pause after it.
const std::vector<std::string> UN_CE = {"3", "CE", "rue", "ville", "1", ""};
const std::string UN_CE_TEXTE =
    "cas 3\nVous ajoutez le comite numero 0\nnom ?\nadresse ?\nville ?\ncode postal ?\n";

// Joins two scripts of answers, so a test can put its own lines after UN_CE. The right side has to
// name its vector type, because a bare list in braces cannot be an operand.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A scratch working place: the data directory (created unless told) and
// the state folder; each session is an instance with its own number.
struct Poste {
  // Has to stay the first member: members are built in the order of declaration, and the paths
  // below are made from it.
  DossierTemporaire d;
  // Only a name at this point. A piped session must leave it uncreated, which one of the tests
  // checks.
  std::string etat = d.sous("etat");
  Fichiers f;
  explicit Poste(bool avec_donnees = true) {
    // Without this directory each save or load fails, which the test of failed saves relies on.
    if (avec_donnees) std::filesystem::create_directories(d.sous("donnees"));
    f = fichiers_dans(d.sous("donnees/"));
  }
  // Each call makes a separate instance, whose copy is named after its number: 1 gives base.1 in
  // the state folder.
  TravailNonEnregistre terminal(long numero) { return TravailNonEnregistre(f, Secours(etat, "base", numero)); }
  std::map<std::string, std::string> copies() { return contenu(etat); }
};

// Runs a whole session in its constructor. The unsaved work is passed in from outside and outlives
// the session, so a test decides when that instance ends; until then its copy counts as in use and
// is not offered to others.
struct Seance {
  std::unique_ptr<Tables> t = tables_vides();
  ScriptedConsole con;
  int statut = -1;
  Seance(Poste& p, TravailNonEnregistre& w, std::vector<std::string> lignes) : con(std::move(lignes)) {
    statut = demarre(con, *t, p.f, w);
  }
  // What follows the council's entry and its pause.
  std::string apres_ce() const {
    // Cuts after the first pause in the text. This fits only a session that began with the
    // council's entry: an offer at the start has a pause of its own, which would be found first.
    const std::string& x = con.texte();
    return x.substr(x.find(PAUSE) + PAUSE.size());
  }
};

// The offer's first line for a copy made at that time, shown in UTC.
std::string ligne_offre(int64_t moment, const std::string& comptes) {
  // A moment of 0 would read 01/01/1970 a 00:00:00. Tests that compare this line set the zone to
  // UTC first, so that the program's date agrees with it.
  const time_t t = static_cast<time_t>(moment);
  struct tm l;
  gmtime_r(&t, &l);
  char date[64];
  strftime(date, sizeof date, "%d/%m/%Y a %H:%M:%S", &l);
  return std::string("Copie de secours du ") + date + ", travail non enregistre : " + comptes +
         "\n";
}

// Whether the terminal session holds entries not saved: a quit then asks
// first (answered n here, which changes nothing).
bool saisies_non_enregistrees(TravailNonEnregistre& w) {
  ScriptedConsole con({"n"});
  return w.accorde(con, Risque::QUITTE) == Accord::NON && con.texte() == QUITTER + RESTE;
}

// Reads the time from the header at the front of the copy. A file shorter than the header leaves
// it zeroed, so the result is then 0.
int64_t moment_de(const std::string& copie) {
  EnTeteSecours e{};
  const std::string o = lis_fichier(copie);
  if (o.size() >= sizeof e) std::memcpy(&e, o.data(), sizeof e);
  return e.moment;
}

}  // namespace

TEST(UnsavedWork, AnEntryIsKeptAndTakenBackExactlyAtTheNextStart) {
  setenv("TZ", "UTC", 1);
  tzset();
  Poste p;
  comite entre;
  {
    TravailNonEnregistre w = p.terminal(1);
    Seance s(p, w, UN_CE);
    EXPECT_EQ(s.statut, 0);
    EXPECT_EQ(s.con.erreurs(), GARDEES);
    entre = s.t->comites[0];
  }
  ASSERT_EQ(p.copies().count("base.1"), 1u);
  const int64_t moment = moment_de(p.etat + "/base.1");

  TravailNonEnregistre w = p.terminal(2);
  Seance s(p, w, {"o", "", "9", ""});
  EXPECT_EQ(s.con.texte(),
            ligne_offre(moment, "spectacles 0, comites 1, commandes 0, factures 0, sorties 0") +
                REPRENDRE +
                "travail repris : spectacles 0, comites 1, commandes 0, factures 0, sorties 0\n" +
                PAUSE + MENU +
                "cas 9\nfinspect\n0\nfince\n1\nfincomm\n0\nfinfact\n0\nfinsort\n0\n" + PAUSE +
                MENU);
  EXPECT_EQ(std::memcmp(&s.t->comites[0], &entre, sizeof(comite)), 0);
  EXPECT_TRUE(saisies_non_enregistrees(w));
  // Still unsaved: kept, now under this instance's name.
  EXPECT_EQ(s.con.erreurs(), GARDEES);
  EXPECT_EQ(p.copies().count("base.2"), 1u);
  EXPECT_EQ(p.copies().size(), 1u);
}

TEST(UnsavedWork, TheOfferAsksAgainUntilOOrN) {
  Poste p;
  {
    TravailNonEnregistre w = p.terminal(1);
    Seance s(p, w, UN_CE);
  }
  {  // end of input: the copy stays, status 0
    TravailNonEnregistre w = p.terminal(2);
    // With no answer at all the offer is neither taken nor refused, so the copy keeps its first
    // name and the menu is never reached.
    Seance s(p, w, {});
    EXPECT_EQ(s.statut, 0);
    EXPECT_TRUE(s.con.texte().ends_with(", sorties 0\n" + REPRENDRE)) << s.con.texte();
    EXPECT_EQ(s.con.texte().find(MENU), std::string::npos);
    EXPECT_EQ(s.con.erreurs(), GARDEES);
    EXPECT_EQ(p.copies().count("base.1"), 1u);
  }
  TravailNonEnregistre w = p.terminal(3);
  // Three answers are refused, the empty one and ouii among them, then Non is taken in spite of
  // its capital and blanks. The next line is for the pause.
  Seance s(p, w, {"x", "", "ouii", " Non ", "", "9", ""});
  const std::string& x = s.con.texte();
  EXPECT_TRUE(x.find(REPRENDRE + ADMISES + REPRENDRE + ADMISES + REPRENDRE + ADMISES + REPRENDRE +
                     ECARTEE + PAUSE + MENU + "cas 9\nfinspect\n0\nfince\n0\n") !=
              std::string::npos)
      << x;
  // Saying no to the offer deletes the copy, so nothing is left to announce at the exit either.
  EXPECT_TRUE(p.copies().empty());
  EXPECT_EQ(s.t->fince, 0);
  EXPECT_EQ(s.con.erreurs(), "");
}

TEST(UnsavedWork, TheQuitAsksOnlyWithUnsavedEntries) {
  Poste p;
  {
    TravailNonEnregistre w = p.terminal(1);
    // Nothing was entered, so looking at the counts and then leaving raises no question.
    Seance s(p, w, {"9", "", "0", ""});
    EXPECT_EQ(s.con.texte(),
              MENU + "cas 9\nfinspect\n0\nfince\n0\nfincomm\n0\nfinfact\n0\nfinsort\n0\n" + PAUSE +
                  MENU + "cas 0\n" + PAUSE);
  }
  TravailNonEnregistre w = p.terminal(2);
  // The first 0 is answered n and the session goes on after a pause. The second is answered x,
  // which is asked again, then o, which leaves.
  Seance s(p, w, UN_CE + std::vector<std::string>{"0", "n", "", "0", "x", "o", ""});
  EXPECT_EQ(s.statut, 0);
  EXPECT_EQ(s.apres_ce(),
            MENU + "cas 0\n" + QUITTER + RESTE + PAUSE + MENU + "cas 0\n" + QUITTER + ADMISES +
                QUITTER + PAUSE);
  EXPECT_EQ(s.con.lignes_restantes(), 0u);
  // Leaving was agreed to, so the copy goes and the next start will offer nothing.
  EXPECT_TRUE(p.copies().empty());
  EXPECT_EQ(s.con.erreurs(), "");
}

TEST(UnsavedWork, TheLoadAsksAndALoadDropsTheCopy) {
  Poste p;
  // Gives the load real files to read, with every count at zero.
  enregistrer(*tables_vides(), p.f);
  TravailNonEnregistre w = p.terminal(1);
  // The first load is answered n and the second o. After it the counts are back to zero and the
  // final 0 leaves without a question, because loaded tables hold no unsaved work.
  Seance s(p, w, UN_CE + std::vector<std::string>{"11", "n", "", "11", "o", "", "9", "", "0", ""});
  EXPECT_EQ(s.statut, 0);
  EXPECT_EQ(s.apres_ce(), MENU + "cas11\n" + CHARGER + PAS_CHARGE + PAUSE + MENU + "cas11\n" +
                              CHARGER + PAUSE +
                              MENU +
                              "cas 9\nfinspect\n0\nfince\n0\nfincomm\n0\nfinfact\n0\nfinsort\n0\n" +
                              PAUSE + MENU + "cas 0\n" + PAUSE);
  // The load replaced the entries that the copy was keeping, so the copy had to go with them.
  EXPECT_TRUE(p.copies().empty());
}

TEST(UnsavedWork, AFailedSaveOrLoadKeepsTheWork) {
  const struct {
    std::vector<std::string> lignes;
    std::string trace;
    std::string avis;  // what the stop itself says on the error output
  } cas[] = {
      {{"10"}, "cas10\n", "le dossier des donnees"},
      {{"11", "o"}, "cas11\n" + CHARGER, ""},
  };
  for (const auto& c : cas) {
    // Built anew for each row, since the second session of a row takes over the copy.
    Poste p(false);  // no data directory
    // The save says what is true: no directory, nothing written.
    const std::string avis = c.avis.empty() ? ""
                                            : "billetterie : enregistrement annule, " + c.avis +
                                                  " " + p.f.dossier +
                                                  " n existe pas ; rien n a ete ecrit.\n";
    {
      TravailNonEnregistre w = p.terminal(1);
      // The script ends with the choice or its answer: the failure ends the session, so no pause
      // is read.
      Seance s(p, w, UN_CE + c.lignes);
      // The error code becomes the status of the session.
      EXPECT_EQ(s.statut, CODE_DOSSIER);
      const std::string x = s.apres_ce();
      EXPECT_TRUE(x.starts_with(MENU + c.trace + "Runtime error 3 at 0x")) << x;
      EXPECT_TRUE(x.ends_with("000\n\n")) << x;
      // The stop speaks first and the kept work is announced after it. A failed load adds no line
      // of its own on the error output.
      EXPECT_EQ(s.con.erreurs(), avis + GARDEES);
    }
    // A fresh instance after the failure is offered the copy and gets the council back.
    TravailNonEnregistre w = p.terminal(2);
    Seance s(p, w, {"o", ""});
    EXPECT_EQ(s.t->fince, 1);
  }
}

// Another instance saves after this one started; what it left.
static std::map<std::string, std::string> enregistre_ailleurs(const Poste& p) {
  auto autre = tables_vides();
  // Two shows are counted here and none by the sessions under test, so the counts file tells which
  // save is in place.
  autre->finspect = 2;
  enregistrer(*autre, p.f);
  return contenu(p.d.sous("donnees"));
}

TEST(UnsavedWork, ASaveOverFilesChangedMeanwhileAsksFirst) {
  Poste p;
  // Built before the other save on purpose: it notes the state of the files at its start, and the
  // save below is then seen as a change.
  TravailNonEnregistre w = p.terminal(1);
  const auto siens = enregistre_ailleurs(p);

  // Choice 10 is answered n, then x and o on the second try. The third 10 gets no question,
  // because the session's own save is now the state it knows.
  Seance s(p, w,
           UN_CE + std::vector<std::string>{"10", "n", "", "10", "x", "o", "", "10", "", "0", ""});
  EXPECT_EQ(s.statut, 0);
  EXPECT_EQ(s.apres_ce(), MENU + "cas10\n" + REMPLACER + PAS_ENREGISTRE + PAUSE + MENU +
                              "cas10\n" + REMPLACER + ADMISES + REMPLACER + PAUSE + MENU +
                              "cas10\n" + PAUSE + MENU + "cas 0\n" + PAUSE);
  EXPECT_NE(contenu(p.d.sous("donnees")), siens);
  // One council and no show: the counts of the other save are gone.
  EXPECT_EQ(lis_fichier(p.f.chemin(INDEX_NOMBRES)), nombres(0, 1, 0, 0, 0));
  EXPECT_TRUE(p.copies().empty());
  EXPECT_EQ(s.con.erreurs(), "");
}

TEST(UnsavedWork, AnsweringNoLeavesTheOtherSaveAsItIs) {
  Poste p;
  TravailNonEnregistre w = p.terminal(1);
  const auto siens = enregistre_ailleurs(p);
  // Input ends at the menu after the pause, so this session leaves with its council still unsaved.
  Seance s(p, w, UN_CE + std::vector<std::string>{"10", "n", ""});
  EXPECT_EQ(contenu(p.d.sous("donnees")), siens);
  // The refused save has not used up the copy; the council can still be taken back at the next
  // start.
  EXPECT_EQ(p.copies().count("base.1"), 1u);
}

TEST(UnsavedWork, PipedNoQuestionNoCopyAndAWarningWhenTheFilesChanged) {
  Poste p;
  // Made without a Secours, which is what sets a piped session apart: it has no place for a copy
  // and asks no question.
  TravailNonEnregistre w(p.f);
  auto autre = tables_vides();
  autre->finspect = 2;
  enregistrer(*autre, p.f);
  // Two saves, a load and a quit, with only the lines for the pauses between them. A question
  // would take one of these lines and shift all the rest.
  Seance s(p, w, UN_CE + std::vector<std::string>{"10", "", "10", "", "11", "", "0", ""});
  EXPECT_EQ(s.statut, 0);
  EXPECT_EQ(s.apres_ce(), MENU + "cas10\n" + PAUSE + MENU + "cas10\n" + PAUSE + MENU + "cas11\n" +
                              PAUSE + MENU + "cas 0\n" + PAUSE);
  // The warning appears once for two saves: after the first, the files are those this session
  // wrote. It comes after the fact, since the save goes ahead without asking.
  EXPECT_EQ(s.con.erreurs(),
            "billetterie : les fichiers de donnees avaient ete changes par ailleurs depuis le "
            "dernier chargement ou enregistrement, ils ont ete remplaces.\n");
  EXPECT_EQ(lis_fichier(p.f.chemin(INDEX_NOMBRES)), nombres(0, 1, 0, 0, 0));
  EXPECT_FALSE(std::filesystem::exists(p.etat));
}

TEST(UnsavedWork, ACopyThatCannotBeWrittenIsSaidOnce) {
  Poste p;
  TravailNonEnregistre w(p.f, Secours("", "base", 1));
  // Two entries, hence two occasions to complain about the copy, of which only the first may be
  // used.
  Seance s(p, w, UN_CE + UN_CE);
  const std::string ligne =
      "La copie de secours ne peut pas etre ecrite (pas de dossier personnel), le travail "
      "continue sans elle.\n";
  const std::string& x = s.con.texte();
  EXPECT_NE(x.find(ligne + PAUSE), std::string::npos) << x;
  // The first and last places where the line is found are the same, so it was printed once.
  EXPECT_EQ(x.find(ligne), x.rfind(ligne));
  EXPECT_EQ(s.t->fince, 2);
  // Nothing kept: the exit does not say so.
  EXPECT_EQ(s.con.erreurs(), "");
}

TEST(UnsavedWork, DamagedOrRefusedCopiesAreToldBeforeTheMenu) {
  Poste p;
  {
    TravailNonEnregistre w = p.terminal(1);
    Seance s(p, w, UN_CE);
  }
  // Overwrites the good copy left by the first instance with text that does not read as a copy.
  ecris_fichier(p.etat + "/base.1", "abime");
  // The link is refused for being a link, whatever it points to.
  std::filesystem::create_symlink(p.d.sous("ailleurs"), p.etat + "/base.7");
  TravailNonEnregistre w = p.terminal(2);
  // The single line answers the pause that follows both notices; there is no offer to answer.
  Seance s(p, w, {"x"});
  // The refused link is told before the damaged copy, although base.7 comes after base.1, and one
  // pause serves for both.
  EXPECT_EQ(s.con.texte(),
            "Copie de secours refusee (lien symbolique ou autre proprietaire) : " + p.etat +
                "/base.7\n"
                "Copie de secours illisible (abimee ou d une autre version), mise de cote sous le "
                "nom " +
                p.etat + "/base.1.abimee\n" + PAUSE + MENU);
  EXPECT_EQ(s.statut, 0);
}

TEST(UnsavedWork, ARunningInstancesCopyIsNotOffered) {
  Poste p;
  // Held by a pointer so that the test can end this instance at a chosen moment while later
  // sessions run in the same function.
  auto proprietaire = std::make_unique<TravailNonEnregistre>(p.terminal(1));
  { Seance s(p, *proprietaire, UN_CE); }
  {
    TravailNonEnregistre w = p.terminal(2);
    Seance s(p, w, {});
    // The menu comes at once: the copy of a living instance is passed over without a word.
    EXPECT_EQ(s.con.texte(), MENU);
  }
  proprietaire.reset();  // its instance has ended
  TravailNonEnregistre w = p.terminal(3);
  Seance s(p, w, {});
  // Nothing but the end of the owner has changed, and the same copy is now offered.
  EXPECT_TRUE(s.con.texte().ends_with(REPRENDRE));
}

TEST(UnsavedWork, InputEndingInADialogueKeepsTheEarlierEntries) {
  Poste p;
  TravailNonEnregistre w = p.terminal(1);
  // The second council stops after its name. The first is complete and already in the copy, so
  // only the half-entered one is lost.
  Seance s(p, w, UN_CE + std::vector<std::string>{"3", "x"});
  // Input ending inside a dialogue has its own status, while an end at the menu or at a pause
  // gives 0.
  EXPECT_EQ(s.statut, STATUT_FIN_DE_SAISIE);
  EXPECT_EQ(
      s.con.erreurs(),
      "billetterie : fin de l entree au milieu d une saisie, rien n a ete enregistre.\n" + GARDEES);
  EXPECT_EQ(p.copies().count("base.1"), 1u);
}

namespace {

// The offer's line for files saved since the copy's session knew them:
// their latest write, shown in UTC.
std::string ligne_enregistres_depuis(const Fichiers& f) {
  // Lower than any time expected of a file, so the first one found replaces it. At least one data
  // file must exist for the line to make sense.
  int64_t dernier = -1;
  for (int i = 0; i < NB_FICHIERS; ++i) {
    struct stat st;
    // A file that is absent is passed over; the latest write among the others is the one shown.
    if (::stat(f.chemin(i).c_str(), &st) == 0) dernier = std::max<int64_t>(dernier, st.st_mtime);
  }
  const time_t t = static_cast<time_t>(dernier);
  struct tm l;
  gmtime_r(&t, &l);
  char date[64];
  strftime(date, sizeof date, "%d/%m/%Y a %H:%M:%S", &l);
  return std::string("Les fichiers de donnees ont ete enregistres depuis, le ") + date +
         " : enregistrer ce travail demandera s il faut les remplacer.\n";
}

}  // namespace

// Two windows on the same data, each with unsaved entries, both closed:
// the copy taken back second never replaces the save of the first unasked.
TEST(UnsavedWork, ACopyTakenBackAsksBeforeReplacingFilesSavedSinceItsSession) {
  setenv("TZ", "UTC", 1);
  tzset();
  Poste p;
  {
    TravailNonEnregistre w1 = p.terminal(1);
    Seance s1(p, w1, UN_CE);
    TravailNonEnregistre w2 = p.terminal(2);
    Seance s2(p, w2, UN_CE + UN_CE);
  }
  ASSERT_EQ(p.copies().size(), 2u);
  std::string premiere;  // the counts file the first copy taken back saved
  {
    TravailNonEnregistre w = p.terminal(3);
    Seance s(p, w, {"o", "", "10", "", "0", ""});
    EXPECT_EQ(s.statut, 0);
    EXPECT_EQ(s.con.texte().find(REMPLACER), std::string::npos) << s.con.texte();
    premiere = lis_fichier(p.f.chemin(INDEX_NOMBRES));
    ASSERT_TRUE(premiere == nombres(0, 1, 0, 0, 0) || premiere == nombres(0, 2, 0, 0, 0));
  }
  const auto sauves = contenu(p.d.sous("donnees"));
  const std::string autre = premiere == nombres(0, 1, 0, 0, 0) ? "comites 2" : "comites 1";

  // The files' time as the offer reads it, before this session saves again
  // (a later second would be another line).
  const std::string enregistres_depuis = ligne_enregistres_depuis(p.f);
  TravailNonEnregistre w = p.terminal(4);
  Seance s(p, w, {"oui", "", "10", "n", "", "10", "o", ""});
  const std::string& x = s.con.texte();
  // The offer says the files were saved since; the save asks and n keeps them.
  EXPECT_TRUE(x.starts_with("Copie de secours du ")) << x;
  EXPECT_NE(x.find(autre + ", commandes 0, factures 0, sorties 0\n" +
                   enregistres_depuis + REPRENDRE + "travail repris : spectacles 0, " +
                   autre + ", commandes 0, factures 0, sorties 0\n" + PAUSE + MENU + "cas10\n" +
                   REMPLACER + PAS_ENREGISTRE + PAUSE + MENU + "cas10\n" + REMPLACER + PAUSE +
                   MENU),
            std::string::npos)
      << x;
  EXPECT_EQ(s.con.lignes_restantes(), 0u);
  // Asked twice: n left the first save whole, o replaced it.
  EXPECT_NE(contenu(p.d.sous("donnees")), sauves);
  EXPECT_NE(lis_fichier(p.f.chemin(INDEX_NOMBRES)), premiere);
  EXPECT_TRUE(p.copies().empty());
}

// A copy of a session that loaded the files, or saved them, and that no one
// changed since: its save replaces them without a question.
TEST(UnsavedWork, ACopyTakenBackOverTheFilesItKnewSavesWithoutAsking) {
  const struct {
    const char* cas;
    // Either action makes the files known to the session, and its copy has to carry that knowledge
    // over to the next one.
    std::vector<std::string> avant;  // what the first session did before its entry
  } cas[] = {
      {"loaded", {"11", ""}},
      {"saved", {"10", ""}},
  };
  for (const auto& c : cas) {
    Poste p;
    // Files must already be there, or the load could not succeed.
    enregistrer(*tables_vides(), p.f);
    {
      TravailNonEnregistre w = p.terminal(1);
      Seance s(p, w, c.avant + UN_CE);
    }
    TravailNonEnregistre w = p.terminal(2);
    // Three of the lines serve the offer and the two pauses together with it, the fourth is the
    // save. A question about replacing the files would find no answer in this script.
    Seance s(p, w, {"o", "", "10", ""});
    const std::string& x = s.con.texte();
    // The offer must not claim a later save either: the files are still as the copy's session left
    // them.
    EXPECT_EQ(x.find("enregistres depuis"), std::string::npos) << c.cas << ": " << x;
    EXPECT_TRUE(x.ends_with(MENU + "cas10\n" + PAUSE + MENU)) << c.cas << ": " << x;
    EXPECT_EQ(lis_fichier(p.f.chemin(INDEX_NOMBRES)), nombres(0, 1, 0, 0, 0)) << c.cas;
  }
}

// The offer, the question and the notice are broken between words at the
// terminal's width; the question is asked again with the answers it takes.
TEST(UnsavedWork, TheQuestionsAreBrokenBetweenWordsAtTheTerminalsWidth) {
  Poste p;
  TravailNonEnregistre w = p.terminal(1);
  // Comes after the instance was made, so that its save has a change to ask about.
  enregistre_ailleurs(p);
  std::unique_ptr<Tables> t = tables_vides();
  // The console is made here and not through Seance, which runs the session as soon as it is built
  // and leaves no moment to set the width.
  ScriptedConsole con(UN_CE + std::vector<std::string>{"10", "n", ""});
  con.fixe_largeur(40);
  demarre(con, *t, p.f, w);
  // The first line has 39 characters and the next word would bring it to 43. The second has 30,
  // and with chargement it would reach 41, one more than the width.
  EXPECT_NE(con.texte().find("cas10\n"
                             "Les fichiers de donnees ont ete changes\n"
                             "par ailleurs depuis le dernier\n"
                             "chargement ou enregistrement. Les\n"
                             "remplacer ? (o/n)\n"),
            std::string::npos)
      << con.texte();
}

// A copy whose time is out of range (made by hand, or damaged outside the
// checksum's reach) shows no date: it is told unreadable and put aside.
TEST(UnsavedWork, ACopyDatedOutOfRangeIsToldUnreadable) {
  for (const int64_t moment :
       {int64_t{-1}, MOMENT_MAX + 1, int64_t{67768018898457600}, INT64_MAX}) {
    Poste p;
    // A sound copy is written first, so that the time changed below is the only thing wrong with
    // it.
    ASSERT_TRUE(Secours(p.etat, "base", 1).ecris(*tables_vides(), 5, {}).faite());
    std::string o = lis_fichier(p.etat + "/base.1");
    // Replaces only the bytes of the time within the header, at the offset the structure gives,
    // and leaves everything else as written.
    std::memcpy(o.data() + offsetof(EnTeteSecours, moment), &moment, sizeof moment);
    ecris_fichier(p.etat + "/base.1", o);
    TravailNonEnregistre w = p.terminal(2);
    // Answers the pause after the notice. The copy is not offered, so the date out of range is
    // never printed.
    Seance s(p, w, {"x"});
    EXPECT_EQ(s.con.texte(),
              "Copie de secours illisible (abimee ou d une autre version), mise de cote sous le "
              "nom " +
                  p.etat + "/base.1.abimee\n" + PAUSE + MENU)
        << moment;
  }
}
