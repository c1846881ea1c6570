// The command line of billetterie-donnees: --help, and the usage errors
// with their status 2 and their one line.
#include <gtest/gtest.h>

#include <map>

#include "companion/actions.h"
#include "companion/command_line.h"
#include "companion/options.h"
#include "support/companion_fixture.h"

// Checks the command line at two levels. The Companion tests run the whole tool through
// Travail::donnees and compare its status, standard output and standard error, while the Analyse
// tests call analyse() directly and look at the action it returns or the ErreurUsage it throws.
// The exhaustive test walks actions() and options_decrites(), so a new action needs its own words
// in mots_sains, and a new option that takes a value needs an entry in valeurs.
TEST(Companion, HelpPrintsTheUsage) {
  Travail w;
  for (const std::vector<std::string>& a :
       {std::vector<std::string>{"--help"}, {"-h"}, {"verifier", "--help"}}) {
    Execution r = w.donnees(a);
    EXPECT_EQ(r.statut, 0) << a[0];
    EXPECT_EQ(r.ecrit, usage()) << a[0];
    EXPECT_EQ(r.erreurs, "") << a[0];
  }
}

// No data set is saved in w until the loop is over, so each of these refusals has to come from the
// words alone.
TEST(Companion, AWrongCommandLineIsAUsageError) {
  Travail w;
  const std::string E = "billetterie-donnees : erreur d usage : ";
  const std::string F = " (billetterie-donnees --help donne l usage)\n";
  const struct {
    std::vector<std::string> arguments;
    std::string erreur;
  } cas[] = {
      {{}, "il manque l action : verifier, exporter, lister, rapport, facture, factures ou "
           "historique"},
      {{"nettoyer"},
       "action inconnue nettoyer, ni verifier ni exporter ni lister ni rapport ni facture ni "
       "factures ni historique"},
      {{"verifier", "en plus"}, "verifier ne prend pas d argument"},
      {{"exporter"}, "exporter attend un seul argument, le dossier des fichiers CSV"},
      {{"exporter", "a", "b"}, "exporter attend un seul argument, le dossier des fichiers CSV"},
      {{"verifier", "--dossier"}, "--dossier attend un dossier"},
      {{"--dossier=", "verifier"}, "--dossier attend un dossier"},
      {{"--dossier", "a", "--dossier", "b", "verifier"}, "--dossier est donne deux fois"},
      {{"--vite", "verifier"}, "option inconnue --vite"},
  };
  for (const auto& c : cas) {
    // The whole of standard error is compared, prefix and suffix included, so a second line of any
    // kind would fail the case.
    Execution r = w.donnees(c.arguments);
    EXPECT_EQ(r.statut, 2) << c.erreur;
    EXPECT_EQ(r.erreurs, E + c.erreur + F);
    EXPECT_EQ(r.ecrit, "");
  }
  // "--" ends the options: a target whose name begins with a dash.
  enregistrer(*jeu_de_base(), w.f);
  // Without the "--", getopt_long would read -csv as a group of short options instead of the
  // folder's name.
  Execution r = w.donnees({"exporter", "--", "-csv"});
  EXPECT_EQ(r.statut, 0) << r.erreurs;
  EXPECT_EQ(contenu(w.racine.sous("-csv")).size(), 5u);
}

TEST(Companion, VersionAndTheOptionsAsGetoptLongReadsThem) {
  Travail w;
  enregistrer(*jeu_de_base(), w.f);
  Execution r = w.donnees({"--version"});
  EXPECT_EQ(r.statut, 0);
  EXPECT_EQ(r.ecrit, "billetterie-donnees " BILLETTERIE_VERSION "\n");
  EXPECT_EQ(r.erreurs, "");
  // An unambiguous abbreviation, an option after the action, --dossier=.
  for (const std::vector<std::string>& a :
       {std::vector<std::string>{"--doss", "Informatique/Kelvora", "verifier"},
        {"verifier", "--dossier=Informatique/Kelvora/"}}) {
    r = w.donnees(a);
    EXPECT_EQ(r.statut, 0) << a[0] << r.erreurs;
    // rfind from position 0 can match only at the very start, so this also proves that no problem
    // or note line comes before the summary.
    EXPECT_EQ(r.ecrit.rfind("Bilan : ", 0), 0u) << a[0];
  }
  r = w.donnees({"-x", "verifier"});
  EXPECT_EQ(r.statut, 2);
  EXPECT_EQ(r.erreurs, "billetterie-donnees : erreur d usage : option inconnue -x "
                       "(billetterie-donnees --help donne l usage)\n");
}

// Every option that serves some actions only is taken by each action that
// admits it and refused, with the actions that serve it named, by every
// other one: the table of actions and the table of options agree with
// what the command line does.
TEST(Analyse, EachActionTakesTheOptionsOfItsRowAndRefusesTheOthers) {
  // One entry for each row of actions(), in the same order, because the loop pairs them by index.
  // Each is a complete and valid command line, so that the option added to it is the only thing
  // that can be refused.
  const std::vector<std::vector<std::string>> mots_sains = {
      {"verifier"},           {"exporter", "d"},          {"lister", "comites"},
      {"rapport", "occupation"}, {"rapport", "ventes"},   {"facture", "1"},
      {"factures", "--mois", "1", "--annee", "25"},       {"historique"},
      {"historique", "comparer", "g"}, {"historique", "restaurer", "g"}};
  // Sample values for options that take one. They are read with at(), so an option with a value
  // but no entry here throws and fails the test.
  const std::map<std::string, std::vector<std::string>> valeurs = {
      {"emetteur", {"e"}}, {"sortie", {"s.pdf"}}, {"mois", {"2"}}, {"annee", {"24"}},
      {"dossier-sortie", {"o"}}, {"encodage", {"cp1252"}}, {"cherche", {"a"}},
      {"format", {"tsv"}}, {"sqlite", {"b.db"}}, {"image", {"i.png"}}};
  // Must stop the test here: with fewer entries than actions, mots_sains[i] would read past the
  // end.
  ASSERT_EQ(mots_sains.size(), actions().size());
  for (size_t i = 0; i < actions().size(); ++i) {
    const ActionDecrite& a = actions()[i];
    // Compares addresses, not contents: analyse has to return the very row of the table, so
    // actions() must give the same storage at each call.
    EXPECT_EQ(analyse(mots_sains[i]).action, &a) << a.nom;
    for (const OptionDecrite& o : options_decrites()) {
      // --sqlite takes the place of exporter's folder.
      if (o.bit == SQLITE) continue;
      std::vector<std::string> m = mots_sains[i];
      m.push_back(std::string("--") + o.nom);
      if (o.valeur) m.push_back(valeurs.at(o.nom)[0]);
      const std::string ici = std::string(a.nom) + (a.sous ? " " : "") + (a.sous ? a.sous : "") +
                              " --" + o.nom;
      if ((a.options & o.bit) != 0) {
        // For factures, the words already hold --mois 1 and --annee 25, so adding --mois 2 gives
        // that option twice, and this must still be accepted.
        EXPECT_NO_THROW(analyse(m)) << ici;
        continue;
      }
      try {
        analyse(m);
        // Reached only if analyse returns. An exception of another type is not caught here and
        // fails the test as well.
        ADD_FAILURE() << ici << " is taken";
      } catch (const ErreurUsage& e) {
        EXPECT_NE(e.message.find(std::string("--") + o.nom), std::string::npos) << e.message;
        // The fragment is cut short on purpose to fit "ne sert qu a", "ne servent qu a" and "ne
        // sert qu aux".
        EXPECT_NE(e.message.find(" qu a"), std::string::npos) << e.message;
      }
    }
  }
}

TEST(Analyse, ARefusalNamesTheOptionsOfItsGroupThatTheActionRefusesAndWhatServesThem) {
  const struct {
    std::vector<std::string> mots;
    std::string erreur;
  } cas[] = {
      {{"lister", "comites", "--tableur"}, "--tableur et --brut ne servent qu a exporter"},
      {{"historique", "--encodage", "cp850"},
       "--encodage, --tableur et --brut ne servent qu a exporter"},
      {{"rapport", "ventes", "--mois", "3"},
       "--mois, --dossier-sortie et --un-seul-fichier ne servent qu a factures"},
      {{"rapport", "occupation", "--annee", "3"},
       "--mois, --annee, --dossier-sortie et --un-seul-fichier ne servent qu a factures"},
      {{"verifier", "--avec-non-enregistre"},
       "--avec-non-enregistre ne sert qu a lister et rapport"},
      {{"factures", "--sortie", "f.pdf"}, "--sortie ne sert qu a facture"},
      {{"exporter", "d", "--emetteur", "e"}, "--emetteur ne sert qu aux factures"},
      {{"historique", "comparer", "g", "--forcer"}, "--forcer ne sert qu a historique restaurer"},
      {{"nettoyer", "--tableur"},
       "action inconnue nettoyer, ni verifier ni exporter ni lister ni rapport ni facture ni "
       "factures ni historique"},
      {{"rapport", "--image", "i.png"}, "rapport attend occupation ou ventes"},
  };
  // In the last two cases the action is unknown or lacks its second word, and that error must win
  // over the misplaced option.
  for (const auto& c : cas) {
    try {
      analyse(c.mots);
      ADD_FAILURE() << c.erreur;
    } catch (const ErreurUsage& e) {
      // ErreurUsage carries the bare message, without the prefix and the pointer to --help that
      // the tool's printed line has around it.
      EXPECT_EQ(e.message, c.erreur);
    }
  }
}
