// Built without cairo and pango: the document commands say in one line
// what to install, with their own status.
#include <gtest/gtest.h>

#include "support/companion_fixture.h"

// Runs the document commands and the report charts of a build that has no PDF or image drawing,
// over a sound data set saved first. Each request must end with status 123 and one line of advice,
// while the text reports keep working.
TEST(NoDocuments, TheDocumentCommandsSayWhatToInstall) {
  Travail w;
  enregistrer(*jeu_de_base(), w.f);
  // The data answers both requests: invoice 1 exists, and invoice 0 is of month 3, year 25. Naming
  // the first element's type lets the braced list be deduced.
  for (const std::vector<std::string>& a :
       {std::vector<std::string>{"facture", "1"}, {"factures", "--mois", "3", "--annee", "25"}}) {
    const Execution r = w.donnees(a);
    EXPECT_EQ(r.statut, 123) << a[0];
    EXPECT_EQ(r.erreurs, "billetterie-donnees : " + a[0] +
                             " : construit sans cairo ni pango, pas de documents PDF : installer "
                             "libcairo2-dev et libpango1.0-dev (apt-get install libcairo2-dev "
                             "libpango1.0-dev) puis reconstruire (code 123)\n");
    EXPECT_EQ(r.ecrit, "");
  }
}

TEST(NoDocuments, AReportsChartSaysWhatToInstallAndTheTextReportStays) {
  Travail w;
  enregistrer(*jeu_de_base(), w.f);
  const std::pair<std::string, std::string> cas[] = {{"occupation", "Occupation des spectacles\n"},
                                                     {"ventes", "Ventes par mois\n"}};
  for (const auto& [rapport, titre] : cas) {
    Execution r = w.donnees({"rapport", rapport, "--image", "graphique.png"});
    EXPECT_EQ(r.statut, 123) << rapport;
    EXPECT_EQ(r.erreurs, "billetterie-donnees : rapport --image : construit sans cairo ni pango, "
                         "pas de graphiques : installer libcairo2-dev et libpango1.0-dev "
                         "(apt-get install libcairo2-dev libpango1.0-dev) puis reconstruire "
                         "(code 123)\n");
    EXPECT_EQ(r.ecrit, "");
    // The same report without --image must succeed on the same data.
    r = w.donnees({"rapport", rapport});
    EXPECT_EQ(r.statut, 0) << r.erreurs;
    // A result of 0 means the output begins with the title.
    EXPECT_EQ(r.ecrit.rfind(titre, 0), 0u) << r.ecrit;
  }
  // Checked once after the loop, as both reports name the same target.
  EXPECT_FALSE(std::filesystem::exists(w.racine.sous("graphique.png")));
}
