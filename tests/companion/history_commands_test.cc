// billetterie-donnees historique: the list of generations, the comparison
// of two sets, a restore refused while a session has entries not saved,
// verifier's note on a damaged generation, and the line of billetterie
// when a save cannot keep the set it replaces.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "support/companion_fixture.h"
#include "outputs/table_differences.h"
#include "model/table_memory.h"
#include "store/history.h"
#include "store/file_error.h"
#include "store/rescue_copy.h"

namespace {

std::string historique(const Travail& w) { return w.kel + "/" + DOSSIER_HISTORIQUE; }

// The generations, oldest first.
std::vector<std::string> generations(const Travail& w) {
  std::vector<std::string> g;
  for (const auto& e : std::filesystem::directory_iterator(historique(w)))
    g.push_back(e.path().filename().string());
  std::sort(g.begin(), g.end());
  return g;
}

}  // namespace

// Three saves: the list, newest first, says what came after each one;
// the comparison of the oldest with the current set; a restore and its
// undo, by the lines an operator reads.
TEST(HistoryCommands, ListCompareRestoreAndUndo) {
  Travail w;
  auto t = jeu_de_base();
  enregistrer(*t, w.f);
  ajoute(*t, unecommande(GENRE_SPECTACLE, 0, 0, 1, {2, 5, 25}, 'a'));
  ajoute(*t, unecommande(GENRE_SPECTACLE, 0, 0, 1, {3, 5, 25}, 'a'));
  enregistrer(*t, w.f);
  ajoute(*t, unefacture(1, 10, 4, 25));
  enregistrer(*t, w.f);
  const std::vector<std::string> g = generations(w);
  ASSERT_EQ(g.size(), 2u);

  const Execution l = w.donnees({"historique"});
  EXPECT_EQ(l.statut, 0) << l.erreurs;
  std::vector<std::string> lignes;
  for (size_t debut = 0, fin; (fin = l.ecrit.find('\n', debut)) != std::string::npos; debut = fin + 1)
    lignes.push_back(l.ecrit.substr(debut, fin - debut));
  ASSERT_EQ(lignes.size(), 2u) << l.ecrit;
  // In the same second or not, the names sort as the saves came.
  const std::string ancienne = g[0], recente = g[1];
  EXPECT_TRUE(lignes[0].starts_with(recente + "  ")) << lignes[0];
  EXPECT_TRUE(lignes[0].ends_with(
      "  spectacles 2, comites 2, commandes 5, factures 2, sorties 1  ensuite : +1 facture"))
      << lignes[0];
  EXPECT_TRUE(lignes[1].starts_with(ancienne + "  ")) << lignes[1];
  EXPECT_TRUE(lignes[1].ends_with("commandes 3, factures 2, sorties 1  ensuite : +2 commandes"))
      << lignes[1];

  const Execution c = w.donnees({"historique", "comparer", ancienne});
  EXPECT_EQ(c.ecrit, "De " + ancienne + " a l actuel :\ncommande 3 : ajoute\ncommande 4 : ajoute\n"
                     "facture 2 : ajoute\n3 difference(s).\n");
  const Execution c2 = w.donnees({"historique", "comparer", ancienne, recente});
  EXPECT_EQ(c2.ecrit, "De " + ancienne + " a " + recente +
                          " :\ncommande 3 : ajoute\ncommande 4 : ajoute\n2 difference(s).\n");

  const std::string actuel = lis_fichier(w.fichier(INDEX_NOMBRES));
  const Execution r = w.donnees({"historique", "restaurer", ancienne});
  ASSERT_EQ(r.statut, 0) << r.erreurs;
  EXPECT_EQ(lis_fichier(w.fichier(INDEX_NOMBRES)), nombres(2, 2, 3, 2, 1));
  const std::vector<std::string> apres = generations(w);
  ASSERT_EQ(apres.size(), 3u);
  std::string annule;
  for (const std::string& x : apres)
    if (x != ancienne && x != recente) annule = x;
  EXPECT_EQ(r.ecrit, "Generation " + ancienne + " restauree. Le jeu remplace est garde comme "
                     "generation " + annule + " (historique restaurer " + annule +
                     " annule cette restauration).\n");
  ASSERT_EQ(w.donnees({"historique", "restaurer", annule}).statut, 0);
  EXPECT_EQ(lis_fichier(w.fichier(INDEX_NOMBRES)), actuel);

  const Execution inconnue = w.donnees({"historique", "restaurer", "1999-01-01_00-00-00"});
  EXPECT_EQ(inconnue.statut, CODE_ABSENT);
  EXPECT_EQ(inconnue.erreurs,
            "billetterie-donnees : historique : pas de generation 1999-01-01_00-00-00 (code 2)\n");
}

// While a session of billetterie holds a rescue copy of these data (its
// entries not yet saved), a restore is refused unless --forcer.
TEST(HistoryCommands, ARestoreDuringASessionIsRefused) {
  Travail w;
  auto t = jeu_de_base();
  enregistrer(*t, w.f);
  t->fince = 1;
  enregistrer(*t, w.f);
  const std::string g = generations(w).at(0);
  const std::string avant = lis_fichier(w.fichier(INDEX_NOMBRES));

  Secours session(dossier_secours(w.racine.sous(DOSSIER_ETAT).c_str(), nullptr),
                  nom_secours(chemin_absolu(w.kel)), 4242);
  ASSERT_TRUE(session.ecris(*t, 1, {}).faite());
  const Execution refus = w.donnees({"historique", "restaurer", g});
  EXPECT_EQ(refus.statut, CODE_ACCES);
  EXPECT_EQ(refus.erreurs,
            "billetterie-donnees : historique : une session de billetterie a des saisies non "
            "enregistrees sur ces donnees ; restauration refusee (--forcer restaure quand meme) "
            "(code 5)\n");
  EXPECT_EQ(lis_fichier(w.fichier(INDEX_NOMBRES)), avant);

  EXPECT_EQ(w.donnees({"historique", "restaurer", "--forcer", g}).statut, 0);
  EXPECT_NE(lis_fichier(w.fichier(INDEX_NOMBRES)), avant);

  // Once the session's entries are saved, its copy goes, and so does the refusal.
  session.supprime();
  EXPECT_EQ(w.donnees({"historique", "restaurer", generations(w).back()}).statut, 0);
}

TEST(HistoryCommands, VerifierNotesADamagedGeneration) {
  Travail w;
  auto t = jeu_de_base();
  enregistrer(*t, w.f);
  t->finfact = 1;
  enregistrer(*t, w.f);
  const std::string g = generations(w).at(0);
  std::string m = lis_fichier(historique(w) + "/" + g + "/" + NOM_MANIFESTE);
  m[20] ^= 1;
  ecris_fichier(historique(w) + "/" + g + "/" + NOM_MANIFESTE, m);
  const Execution v = w.donnees({"verifier"});
  EXPECT_EQ(v.statut, 0) << "history is no part of the data set";
  EXPECT_NE(v.ecrit.find("note : historique, generation " + g +
                         " : manifeste absent ou abime, ou fichiers qui ne lui correspondent pas\n"),
            std::string::npos)
      << v.ecrit;
  EXPECT_EQ(w.donnees({"historique", "restaurer", g}).statut, 1);
  EXPECT_NE(w.donnees({"historique"}).ecrit.find("note : " + g + " est abimee, ignoree\n"),
            std::string::npos);
}

TEST(HistoryCommands, UsageErrors) {
  const std::string F = " (billetterie-donnees --help donne l usage)\n";
  Travail w;
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } cas[] = {
      {{"historique", "effacer"}, "historique effacer inconnu, ni comparer ni restaurer"},
      {{"historique", "comparer"}, "historique comparer attend une ou deux generations"},
      {{"historique", "restaurer"}, "historique restaurer attend une generation"},
      {{"--forcer", "historique"}, "--forcer ne sert qu a historique restaurer"},
  };
  for (const auto& c : cas) {
    const Execution r = w.donnees(c.arguments);
    EXPECT_EQ(r.statut, 2);
    EXPECT_EQ(r.erreurs, "billetterie-donnees : erreur d usage : " + c.message + F);
  }
}

// A save that cannot keep the set it replaces (historique is a file
// here, which the history never touches) still completes: its piped
// output is the same, and one line on the error output says why.
TEST(HistoryCommands, ASaveThatCannotKeepTheEarlierSetSaysItInOneLine) {
  Travail w;
  enregistrer(*jeu_de_base(), w.f);
  ecris_fichier(historique(w), "a moi");
  const Execution r = lance("3\nCE Gamma\nrue\nTours\n37000\n\n10\n\n0\n\n", w.racine.chemin());
  EXPECT_EQ(r.statut, 0);
  EXPECT_EQ(r.erreurs,
            "billetterie : enregistrement fait, mais l ensemble precedent n a pas ete garde dans "
            "l historique (historique n est pas un dossier).\n");
  EXPECT_EQ(lis_fichier(w.fichier(INDEX_NOMBRES)), nombres(0, 1, 0, 0, 0));
  EXPECT_EQ(lis_fichier(historique(w)), "a moi");
  Travail temoin;
  enregistrer(*jeu_de_base(), temoin.f);
  EXPECT_EQ(lance("3\nCE Gamma\nrue\nTours\n37000\n\n10\n\n0\n\n", temoin.racine.chemin()).ecrit,
            r.ecrit);
}
