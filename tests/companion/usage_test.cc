// The command line of billetterie-donnees: --help, and the usage errors
// with their status 2 and their one line.
#include <gtest/gtest.h>

#include "companion/arguments.h"
#include "support/companion_fixture.h"

TEST(Companion, HelpPrintsTheUsage) {
  Travail w;
  for (const std::vector<std::string>& a :
       {std::vector<std::string>{"--help"}, {"-h"}, {"verifier", "--help"}}) {
    Execution r = w.donnees(a);
    EXPECT_EQ(r.statut, 0) << a[0];
    EXPECT_EQ(r.ecrit, USAGE) << a[0];
    EXPECT_EQ(r.erreurs, "") << a[0];
  }
}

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
    Execution r = w.donnees(c.arguments);
    EXPECT_EQ(r.statut, 2) << c.erreur;
    EXPECT_EQ(r.erreurs, E + c.erreur + F);
    EXPECT_EQ(r.ecrit, "");
  }
  // "--" ends the options: a target whose name begins with a dash.
  enregistrer(*jeu_de_base(), w.f);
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
    EXPECT_EQ(r.ecrit.rfind("Bilan : ", 0), 0u) << a[0];
  }
  r = w.donnees({"-x", "verifier"});
  EXPECT_EQ(r.statut, 2);
  EXPECT_EQ(r.erreurs, "billetterie-donnees : erreur d usage : option inconnue -x "
                       "(billetterie-donnees --help donne l usage)\n");
}
