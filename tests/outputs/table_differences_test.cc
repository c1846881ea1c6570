// The differences between two sets as historique comparer shows them:
// record by record, each kind of field, a text as lister shows it.
#include "outputs/table_differences.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/companion_fixture.h"

TEST(Differences, RecordByRecord) {
  auto avant = jeu_de_base();
  auto apres = std::make_unique<Tables>(*avant);
  apres->spectacles[0].restea = 90;
  apres->comites[1].listecomm[apres->comites[1].nbcomm++] = 3;
  ajoute(*apres, unecommande(GENRE_SPECTACLE, 1, 0, 6, {2, 6, 25}, 'a'));
  ecriretexte(apres->sorties[0].nom, "Chenonceau\x1b");
  EXPECT_EQ(differences(*avant, *apres),
            (std::vector<std::string>{"spectacle 0 : restea 96 -> 90",
                                      "comite 1 : listecomm 1 -> 1 3",
                                      "commande 3 : ajoute",
                                      "sortie 0 : nom \"Chambord\" -> \"Chenonceau^[\""}));
  EXPECT_EQ(differences(*apres, *avant).size(), 4u);
  EXPECT_TRUE(differences(*avant, *avant).empty());
}

// A text field as lister shows it on a terminal: a text that is no UTF-8
// read as CP850, its controls inert; the tab too, the line being one line.
TEST(Differences, ATextFieldShowsAsListerShowsIt) {
  const struct {
    std::string nom;
    std::string vu;
  } cas[] = {
      {"Cin\x82phile", "\"Cin\xc3\xa9phile\""},
      {"CE \"Beta\"", "\"CE \"Beta\"\""},
      {"a\tb\r\n", "\"a^Ib^M^J\""},
      {"x\xc2\x85\xe2\x80\xaey", "\"xM-^E<U+202E>y\""},
  };
  const auto avant = jeu_de_base();
  for (const auto& c : cas) {
    auto apres = std::make_unique<Tables>(*avant);
    ecriretexte(apres->comites[0].nom, c.nom);
    EXPECT_EQ(differences(*avant, *apres),
              std::vector<std::string>{"comite 0 : nom \"CE Alpha\" -> " + c.vu})
        << c.nom;
  }
}

// Each kind of field as the comparison shows it; a count is seen through
// its list and the order's filler byte not at all.
TEST(Differences, ShowEachKindOfField) {
  const struct {
    const char* cas;
    void (*change)(Tables&);
    std::vector<std::string> lignes;
  } cas[] = {
      {"letter", [](Tables& t) { t.commandes[1].categorie = 'c'; },
       {"commande 1 : categorie b -> c"}},
      {"letter as a code", [](Tables& t) { t.commandes[1].categorie = '\x1b'; },
       {"commande 1 : categorie b -> #27"}},
      {"filler", [](Tables& t) { t.commandes[1].remplissage = 'z'; }, {}},
      {"count", [](Tables& t) { t.comites[1].nbcomm = 0; },
       {"comite 1 : listecomm 1 -> (vide)"}},
      {"slot past the count", [](Tables& t) { t.comites[1].listecomm[5] = 9; }, {}},
      {"number", [](Tables& t) { t.factures[0].montant = -1; },
       {"facture 0 : montant 20 -> -1"}},
  };
  for (const auto& c : cas) {
    auto avant = jeu_de_base();
    auto apres = std::make_unique<Tables>(*avant);
    c.change(*apres);
    EXPECT_EQ(differences(*avant, *apres), c.lignes) << c.cas;
  }
}
