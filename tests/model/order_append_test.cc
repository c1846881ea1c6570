/*
 * Appends orders to small in-memory tables and checks what inscrirecomm changes and what it leaves
 * alone. An append has three parts: the order is stored at index fincomm, that index goes on the
 * council's list, and the places come off the show's count for the order's letter. The council and
 * show parts are skipped independently of each other when their reference is unusable, while a
 * full table stops all three. To catch stray writes, tests copy the tables before the call, put
 * the expected changes back by hand and compare the whole.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "model/tables.h"
#include "support/records_builder.h"

namespace {

// Two councils, two shows, one outing, and two orders of council 1.
std::unique_ptr<Tables> deux_de_chaque() {
  auto t = tables_vides();
  ajoute(*t, uncomite("CE Zero"));
  ajoute(*t, uncomite("CE Un", {0, 1}));
  // Set by hand, since council 1 lists orders 0 and 1 without their records being filled in; the
  // next order therefore gets index 2.
  t->fincomm = 2;
  ajoute(*t, unspectacle("Tosca", {1, 1, 30}, {}, {10, 10, 10}));
  ajoute(*t, unspectacle("Carmen", {1, 1, 30}, {}, {8, 9, 7}));
  ajoute(*t, unesortie("Rafting"));
  return t;
}

}  // namespace

TEST(Inscrirecomm, StoresListsAndTakesTheSeatsOffOneShow) {
  auto t = deux_de_chaque();
  auto avant = std::make_unique<Tables>(*t);
  const commande c = unecommande(GENRE_SPECTACLE, 1, 1, 4, {2, 3, 24}, 'b');
  inscrirecomm(*t, c);

  EXPECT_EQ(t->fincomm, 3);
  EXPECT_TRUE(memes(t->commandes[2], c));
  EXPECT_EQ(t->comites[1].nbcomm, 3);
  EXPECT_EQ(t->comites[1].listecomm[2], 2);
  EXPECT_EQ(t->spectacles[1].resteb, 5);
  EXPECT_EQ(t->spectacles[1].totalb, 9);

  // Nothing else moved: put back what was expected to change, compare all.
  t->fincomm = 2;
  // The slot beyond the restored count is put back too, because the comparison covers it as well.
  t->commandes[2] = avant->commandes[2];
  t->comites[1] = avant->comites[1];
  t->spectacles[1].resteb = 9;
  EXPECT_TRUE(memes(*t, *avant));
}

TEST(Inscrirecomm, OutingOrderAndZeroPlacesChangeNoSeatCount) {
  // Both orders carry show or outing index 0, so an outing wrongly treated as a show would lower
  // restea of show 0 from 10 to 9.
  for (const commande& c : {unecommande(GENRE_SORTIE, 0, 0, 1, {2, 3, 24}, 'a'),
                            unecommande(GENRE_SPECTACLE, 0, 0, 0, {2, 3, 24}, 'a')}) {
    auto t = deux_de_chaque();
    inscrirecomm(*t, c);
    EXPECT_EQ(t->fincomm, 3);
    EXPECT_EQ(t->comites[0].nbcomm, 1);
    EXPECT_EQ(t->comites[0].listecomm[0], 2);
    EXPECT_EQ(t->spectacles[0].restea, 10);
    EXPECT_EQ(t->spectacles[1].restea, 8);
  }
}

TEST(Inscrirecomm, ReferencesThatNameNothingAreSkipped) {
  // Each case stores the order and changes nothing else at all.
  const struct {
    const char* cas;
    commande c;
    std::function<void(Tables&)> prepare;
  } cas[] = {
      {"council 9999", unecommande(1, 9999, 0, 1, {2, 3, 24}, 'a'), nullptr},
      {"council -1", unecommande(1, -1, 0, 1, {2, 3, 24}, 'a'), nullptr},
      {"council not in use", unecommande(1, 2, 0, 1, {2, 3, 24}, 'a'), nullptr},
      {"list count 9999", unecommande(1, 0, 0, 1, {2, 3, 24}, 'a'),
       [](Tables& t) { t.comites[0].nbcomm = 9999; }},
      {"list count 513", unecommande(1, 0, 0, 1, {2, 3, 24}, 'a'),
       [](Tables& t) { t.comites[0].nbcomm = CAPACITE; }},
      {"list count -1", unecommande(1, 0, 0, 1, {2, 3, 24}, 'a'),
       [](Tables& t) { t.comites[0].nbcomm = -1; }},
  };
  for (const auto& k : cas) {
    auto t = deux_de_chaque();
    if (k.prepare) k.prepare(*t);
    // Copied after prepare, so that a damaged list count must come through the call unchanged.
    auto avant = std::make_unique<Tables>(*t);
    inscrirecomm(*t, k.c);
    EXPECT_EQ(t->fincomm, 3) << k.cas;
    EXPECT_TRUE(memes(t->commandes[2], k.c)) << k.cas;
    // The show part still applies (show 0, type a, one seat).
    EXPECT_EQ(t->spectacles[0].restea, 9) << k.cas;
    t->fincomm = 2;
    t->commandes[2] = avant->commandes[2];
    t->spectacles[0].restea = 10;
    EXPECT_TRUE(memes(*t, *avant)) << k.cas;
  }
}

TEST(Inscrirecomm, ShowPartThatCannotApplyChangesNoSeat) {
  const struct {
    const char* cas;
    commande c;
    // Both the count set before the call and the one that must remain after it.
    int32_t restea;
  } cas[] = {
      {"show 600", unecommande(1, 0, 600, 1, {2, 3, 24}, 'a'), 10},
      {"show -1", unecommande(1, 0, -1, 1, {2, 3, 24}, 'a'), 10},
      {"show not in use", unecommande(1, 0, 2, 1, {2, 3, 24}, 'a'), 10},
      {"letter x", unecommande(1, 0, 0, 1, {2, 3, 24}, 'x'), 10},
      {"kind 3", unecommande(3, 0, 0, 1, {2, 3, 24}, 'a'), 10},
      {"10 less INT32_MIN would overflow", unecommande(1, 0, 0, INT32_MIN, {2, 3, 24}, 'a'), 10},
      {"INT32_MIN less 1 would overflow", unecommande(1, 0, 0, 1, {2, 3, 24}, 'a'), INT32_MIN},
  };
  for (const auto& k : cas) {
    auto t = deux_de_chaque();
    t->spectacles[0].restea = k.restea;
    auto avant = std::make_unique<Tables>(*t);
    inscrirecomm(*t, k.c);
    EXPECT_EQ(t->fincomm, 3) << k.cas;
    // The council's list still receives order 2 although no seat is taken.
    EXPECT_EQ(t->comites[0].listecomm[0], 2) << k.cas;
    t->fincomm = 2;
    t->commandes[2] = avant->commandes[2];
    t->comites[0] = avant->comites[0];
    EXPECT_TRUE(memes(*t, *avant)) << k.cas;
  }
}

TEST(Inscrirecomm, FullTableChangesNothing) {
  auto t = deux_de_chaque();
  // No slot is free, so nothing is put back before comparing: the list and the seats must stay as
  // they were too.
  t->fincomm = CAPACITE;
  auto avant = std::make_unique<Tables>(*t);
  inscrirecomm(*t, unecommande(1, 0, 0, 1, {2, 3, 24}, 'a'));
  EXPECT_TRUE(memes(*t, *avant));
}
