// The billing rule as the documents and reports read it: the price of a
// place, and the lines an invoice bills with their totals.
#include "model/billing_rule.h"

#include <gtest/gtest.h>

#include <limits>

#include "support/billing_fixture.h"
#include "support/records_builder.h"

namespace {

constexpr int32_t MAX = std::numeric_limits<int32_t>::max();


}  // namespace

TEST(Prixunitaire, LettersChooseThePriceOfTheShowOrOuting) {
  auto t = tables_a_facturer();
  const struct {
    int32_t genre;
    char lettre;
    int32_t prix;
  } cas[] = {
      {1, 'a', 10}, {1, 'b', 25}, {1, 'c', 40},  // prixa, prixb, prixc
      {2, 'a', 7},  {2, 'b', 12}, {2, 'c', 3},   // prixa, prixe, prixu
  };
  for (const auto& c : cas) {
    EXPECT_EQ(prixunitaire(*t, unecommande(c.genre, 0, 0, 1, {15, 2, 5}, c.lettre)), c.prix)
        << c.genre << c.lettre;
  }
  // The price the record holds at the time of the scan.
  t->sorties[0].prixe = 99;
  EXPECT_EQ(prixunitaire(*t, unecommande(2, 0, 0, 1, {15, 2, 5}, 'b')), 99);
}

TEST(Facturation, LinesAreTheBilledOrdersWithTheirTotals) {
  auto t = tables_a_facturer();
  ajoute(*t, unecommande(1, 2, 0, 2, {15, 3, 5}, 'a'));  // another month
  ajoute(*t, unecommande(1, 2, 0, 3, {15, 2, 5}, 'c'));  // 3 x 40
  ajoute(*t, unecommande(1, 1, 0, 9, {15, 2, 5}, 'a'));  // another council
  ajoute(*t, unecommande(2, 2, 0, 1, {1, 0, 5}, 'b'));   // month 0 on a March invoice: no
  ajoute(*t, unecommande(2, 2, 0, 4, {28, 2, 5}, 'b'));  // 4 x 12
  ajoute(*t, unecommande(2, 2, 7, 4, {28, 2, 5}, 'b'));  // no such outing: not priced
  const Facturation f = facturation(*t, 2, 3, 5);
  ASSERT_EQ(f.lignes.size(), 2u);
  EXPECT_EQ(f.lignes[0].numero, 1);
  EXPECT_EQ(f.lignes[0].prix, 40);
  EXPECT_EQ(f.lignes[0].total, 120);
  EXPECT_EQ(f.lignes[1].numero, 4);
  EXPECT_EQ(f.lignes[1].c.genre, 2);
  EXPECT_EQ(f.lignes[1].c.jour, 28);
  EXPECT_EQ(f.lignes[1].total, 48);
  EXPECT_EQ(f.montant, 168);
  EXPECT_FALSE(f.trop_grand);
  ASSERT_EQ(f.examinees.size(), 5u);
  EXPECT_EQ(f.examinees[0].avancee, Avancee::DU_COMITE);
  EXPECT_EQ(f.examinees[2].avancee, Avancee::DU_COMITE);
  EXPECT_EQ(f.examinees[4].avancee, Avancee::DU_MOIS);
}

TEST(Facturation, ALineBeyond32BitsIsListedWithItsExactTotal) {
  auto t = tables_a_facturer();
  t->spectacles[0].prixa = MAX;
  ajoute(*t, unecommande(1, 0, 0, 2, {15, 2, 5}, 'a'));
  ajoute(*t, unecommande(2, 0, 0, 1, {15, 2, 5}, 'a'));
  const Facturation f = facturation(*t, 0, 3, 5);
  ASSERT_EQ(f.lignes.size(), 2u);
  EXPECT_EQ(f.lignes[0].total, int64_t{MAX} * 2);
  EXPECT_TRUE(f.trop_grand);
  EXPECT_EQ(f.montant, 0);
}
