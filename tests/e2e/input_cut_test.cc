// A whole session cut after each of its lines in turn: wherever the input
// ends, the program ends at once, quietly at the menu or a pause and with
// the notice and status 4 inside a dialogue, and what it saved before the
// cut stays as it was.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/data_dir.h"
#include "support/program.h"

namespace {

// What each line answers: the menu, a pause, or a dialogue question.
enum Lecture { MENU_CHOIX, PAUSE_TOUCHE, DIALOGUE };

struct Ligne {
  Lecture lecture;
  const char* texte;
};

std::vector<Ligne> choix(const char* numero, std::vector<const char*> reponses) {
  std::vector<Ligne> l = {{MENU_CHOIX, numero}};
  for (const char* r : reponses) l.push_back({DIALOGUE, r});
  l.push_back({PAUSE_TOUCHE, ""});
  return l;
}

// Every menu choice and every dialogue, with saves and loads.
std::vector<Ligne> session() {
  std::vector<std::vector<Ligne>> passes = {
      choix("1", {"Tosca", "Opera", "10", "6", "30", "5", "50", "0", "30", "10", "10"}),
      choix("12", {"Giverny", "Eure", "12", "8", "5"}),
      choix("3", {"CE Alpha", "1 rue Haute", "Lyon", "69000"}),
      choix("10", {}),
      choix("5", {"x", "a", "0", "0", "b", "0", "a", "9", "2", "10", "6", "30", "1", "2", "30"}),
      choix("5", {"b", "0", "0", "b", "3", "2", "30"}),
      choix("7", {"0", "3", "30"}),
      choix("2", {"0"}),
      choix("22", {"0"}),
      choix("4", {"0"}),
      choix("6", {"1"}),
      choix("8", {"0"}),
      choix("9", {}),
      choix("10", {}),
      choix("11", {}),
      choix("102", {}),
      choix("0", {}),
  };
  std::vector<Ligne> s;
  for (const auto& p : passes) s.insert(s.end(), p.begin(), p.end());
  return s;
}

constexpr double LIMITE = 5.0;

std::string entree(const std::vector<Ligne>& s, size_t n) {
  std::string e;
  for (size_t i = 0; i < n; ++i) e += std::string(s[i].texte) + "\n";
  return e;
}

}  // namespace

TEST(InputCut, EveryCutEndsAtOnceAndKeepsWhatWasSaved) {
  const std::vector<Ligne> s = session();
  DossierDonnees w;
  const std::string& donnees = w.kel;

  // The data files as they stand after each prefix that ends with a save
  // ("10" answered); before the first save there are none.
  std::map<std::string, std::string> sauve;
  for (size_t n = 0; n <= s.size(); ++n) {
    std::filesystem::remove_all(w.racine.sous("Informatique"));
    std::filesystem::create_directories(donnees);
    // A program left waiting for input it will never get is killed at the
    // limit; one that ends at once ends far within it, even under the
    // sanitizers on a busy machine.
    const Execution r = lance(entree(s, n), w.racine.chemin(), LIMITE);
    const Lecture suivante = n < s.size() ? s[n].lecture : PAUSE_TOUCHE;
    const std::string ou = "cut after line " + std::to_string(n) + " (" +
                           (n ? s[n - 1].texte : "") + ")";
    ASSERT_FALSE(r.delai) << ou;
    ASSERT_EQ(r.signal, 0) << ou;
    if (suivante == DIALOGUE) {
      EXPECT_EQ(r.statut, 4) << ou;
      EXPECT_NE(r.erreurs, "") << ou;
    } else {
      EXPECT_EQ(r.statut, 0) << ou;
      EXPECT_EQ(r.erreurs, "") << ou;
    }
    if (n > 0 && s[n - 1].lecture == MENU_CHOIX && std::string(s[n - 1].texte) == "10")
      sauve = contenu(donnees);
    EXPECT_EQ(contenu(donnees), sauve) << ou;
  }
  // The whole session billed the order of February: 2 seats at 50 and one
  // place at 8.
  const Execution complete = lance(entree(s, s.size()), w.racine.chemin(), LIMITE);
  EXPECT_NE(complete.ecrit.find("son prix :\n108\n"), std::string::npos);
  EXPECT_EQ(complete.statut, 0) << complete.erreurs << complete.ecrit;
}
