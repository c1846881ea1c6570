// The invoice builder: its dialogue, the order scan with its trace lines,
// success, failure and the refusals.
#include "billing/invoices.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "billing/invoice_choice.h"
#include "billing/invoice_text.h"
#include "billing/order_scan.h"
#include "support/scripted_console.h"
#include "support/billing_fixture.h"
#include "support/records_builder.h"

namespace {

// The ends of the 32-bit range serve as prices and places that overflow an amount, and as council,
// month and show numbers that match nothing.
constexpr int32_t MAX = std::numeric_limits<int32_t>::max();
constexpr int32_t MIN = std::numeric_limits<int32_t>::min();


}  // namespace

TEST(Ajoutfact, TraceLinesOfTheScan) {
  // The fixture's councils are 0 to 2. Its show 0 costs 10, 25 and 40 for types a, b and c, and
  // its outing 0 costs 7, 12 and 3; the expected amounts below rest on these prices.
  auto t = tables_a_facturer();
  ajoute(*t, unecommande(1, 1, 0, 2, {15, 2, 5}, 'a'));  // another council: nothing
  ajoute(*t, unecommande(1, 2, 0, 2, {15, 3, 5}, 'a'));  // another month: -dev-1
  ajoute(*t, unecommande(1, 2, 0, 2, {15, 2, 4}, 'a'));  // another year: -dev-1 -dev-2
  ajoute(*t, unecommande(1, 2, 0, 3, {15, 2, 5}, 'c'));  // counted: 3 x 40
  ajoute(*t, unecommande(1, 0, 0, 2, {15, 2, 5}, 'a'));  // another council: nothing
  ScriptedConsole con({"2", "3", "5"});
  facturer(con, *t);
  // An order prints -dev-1 when its council matches, -dev-2 when its month does too, and -dev-3
  // when its year also matches and it can be priced. Only the order with all three lines adds to
  // the amount.
  EXPECT_EQ(con.texte(), entete(0) +
                             "-dev-1\n"
                             "-dev-1\n-dev-2\n"
                             "-dev-1\n-dev-2\n-dev-3\n" +
                             succes(120));
  EXPECT_EQ(con.marque().find('{'), std::string::npos);  // sets no colour
  EXPECT_EQ(con.lignes_restantes(), 0u);
  ASSERT_EQ(t->finfact, 1);
  EXPECT_TRUE(memes(t->factures[0], facture{2, 120, 3, 5}));
}

TEST(Ajoutfact, ShowAndOutingOrdersMake112) {
  auto t = tables_a_facturer();
  ajoute(*t, unecommande(1, 1, 0, 4, {15, 2, 5}, 'b'));  // 4 seats at prixb 25
  ajoute(*t, unecommande(2, 1, 0, 1, {15, 2, 5}, 'b'));  // one place at prixe 12
  ScriptedConsole con({"1", "3", "5"});
  facturer(con, *t);
  // Type b picks prixe for an outing where it picks prixb for a show, so the total is 4 x 25 + 1 x
  // 12 = 112.
  EXPECT_TRUE(con.texte().ends_with("-dev-3\nfacture generee avec succes !\nson prix :\n112\n"));
  EXPECT_TRUE(memes(t->factures[0], facture{1, 112, 3, 5}));
}

TEST(Ajoutfact, JanuaryBillsDecemberOfTheYearBefore) {
  auto t = tables_a_facturer();
  ajoute(*t, unecommande(1, 0, 0, 1, {15, 12, 5}, 'a'));
  ajoute(*t, unecommande(1, 0, 0, 1, {15, 12, 6}, 'b'));  // December of the invoice's own year
  ajoute(*t, unecommande(2, 0, 0, 1, {15, 1, 6}, 'c'));   // January itself
  ScriptedConsole con({"0", "1", "6"});
  facturer(con, *t);
  // The first order passes all the tests and gives the 10. The second has the right month but the
  // wrong year and stops after -dev-2; the third stops after -dev-1.
  EXPECT_EQ(con.texte(),
            entete(0) + "-dev-1\n-dev-2\n-dev-3\n-dev-1\n-dev-2\n-dev-1\n" + succes(10));
  EXPECT_TRUE(memes(t->factures[0], facture{0, 10, 1, 6}));
}

TEST(Ajoutfact, MonthAndYearOfTheOrdersThatJanuaryAndFebruaryBill) {
  // One order of council 0 (one place at 10) against an invoice of year 30.
  // January bills December of year 29 and month 0 of year 30.
  const std::string MOIS = "-dev-1\n";
  // The trace shows which test stopped the order: one line for the month, two for the year, three
  // for an order that was counted.
  const std::string ANNEE = "-dev-1\n-dev-2\n";
  const std::string COMPTEE = "-dev-1\n-dev-2\n-dev-3\n";
  // For invoice 1/30, months 12 and 0 both pass the month test, but month 12 then needs year 29
  // and month 0 needs year 30. So 12/29 and 0/30 are counted, while 12/30 and 0/29 stop after
  // -dev-2. Invoice 2/30 accepts month 1 of year 30 alone.
  const struct {
    const char* facture;
    int32_t mois, annee;
    std::string trace;
  } cas[] = {
      {"1", 0, 29, ANNEE},   {"1", 0, 30, COMPTEE}, {"1", 1, 29, MOIS},    {"1", 1, 30, MOIS},
      {"1", 11, 29, MOIS},   {"1", 11, 30, MOIS},   {"1", 12, 29, COMPTEE}, {"1", 12, 30, ANNEE},
      {"2", 0, 29, MOIS},    {"2", 0, 30, MOIS},    {"2", 1, 29, ANNEE},   {"2", 1, 30, COMPTEE},
      {"2", 11, 29, MOIS},   {"2", 11, 30, MOIS},   {"2", 12, 29, MOIS},   {"2", 12, 30, MOIS},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(testing::Message() << "order " << c.mois << "/" << c.annee << " on invoice "
                                    << c.facture << "/30");
    auto t = tables_a_facturer();
    ajoute(*t, unecommande(1, 0, 0, 1, {15, c.mois, c.annee}, 'a'));
    ScriptedConsole con({"0", c.facture, "30"});
    facturer(con, *t);
    const bool comptee = c.trace == COMPTEE;
    EXPECT_EQ(con.texte(), entete(0) + c.trace + (comptee ? succes(10) : ECHEC));
    EXPECT_EQ(t->finfact, comptee ? 1 : 0);
  }
}

// Billing leaves no mark on an order, so the same answers build a second invoice of 4 x 25 = 100
// under the next number.
TEST(Ajoutfact, BuildingTwiceCountsTheOrdersAgain) {
  auto t = tables_a_facturer();
  ajoute(*t, unecommande(1, 1, 0, 4, {15, 2, 5}, 'b'));
  ScriptedConsole con({"1", "3", "5", "1", "3", "5"});
  facturer(con, *t);
  // Drops the text of the first run, so that the comparison below covers the second one alone.
  con.oublie();
  facturer(con, *t);
  EXPECT_EQ(con.texte(), entete(1) + "-dev-1\n-dev-2\n-dev-3\n" + succes(100));
  ASSERT_EQ(t->finfact, 2);
  EXPECT_TRUE(memes(t->factures[0], facture{1, 100, 3, 5}));
  EXPECT_TRUE(memes(t->factures[1], facture{1, 100, 3, 5}));
}

// Success depends on an order having been counted, not on the total: 6 x 0 and 0 x 25 add up to 0
// and an invoice is still appended.
TEST(Ajoutfact, OrdersPricedAtZeroStillMakeAnInvoice) {
  auto t = tables_a_facturer();
  t->spectacles[0].prixa = 0;
  ajoute(*t, unecommande(1, 1, 0, 6, {15, 2, 5}, 'a'));  // a price of 0
  ajoute(*t, unecommande(1, 1, 0, 0, {15, 2, 5}, 'b'));  // 0 places
  ScriptedConsole con({"1", "3", "5"});
  facturer(con, *t);
  EXPECT_TRUE(con.texte().ends_with(succes(0)));
  ASSERT_EQ(t->finfact, 1);
  EXPECT_TRUE(memes(t->factures[0], facture{1, 0, 3, 5}));
}

TEST(Ajoutfact, NothingToBillPrintsTheFailureLines) {
  const struct {
    const char* nom;
    bool commandes;
    std::vector<std::string> lignes;
    std::string trace;
  } cas[] = {
      {"no order at all", false, {"1", "3", "5"}, ""},
      {"only other months and years", true, {"1", "4", "5"}, "-dev-1\n-dev-1\n-dev-1\n"},
      {"invoice month 0", true, {"1", "0", "5"}, "-dev-1\n-dev-1\n-dev-1\n"},
      {"another council", true, {"2", "3", "5"}, ""},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    auto t = tables_a_facturer();
    if (c.commandes) {
      // The three orders fall in months 2, 12 and 0 of year 5. Months 12 and 0 are the ones a
      // January invoice would accept; an invoice of month 0 must take neither.
      ajoute(*t, unecommande(1, 1, 0, 1, {15, 2, 5}, 'a'));
      ajoute(*t, unecommande(1, 1, 0, 1, {15, 12, 5}, 'a'));
      ajoute(*t, unecommande(2, 1, 0, 1, {15, 0, 5}, 'a'));
    }
    t->finfact = 4;
    // Slot 4 is where the next append would write, so its 9s reveal one. The 77 in the scratch
    // invoice reveals an amount left over from an earlier build.
    t->factures[4] = facture{9, 9, 9, 9};
    t->factcour.montant = 77;
    ScriptedConsole con(c.lignes);
    facturer(con, *t);
    EXPECT_EQ(con.texte(), entete(4) + c.trace + ECHEC);
    EXPECT_EQ(t->finfact, 4);
    EXPECT_TRUE(memes(t->factures[4], facture{9, 9, 9, 9}));
    // The scratch invoice keeps what was entered, with an amount of 0.
    EXPECT_TRUE(memes(t->factcour, facture{std::stoi(c.lignes[0]), 0, std::stoi(c.lignes[1]),
                                           std::stoi(c.lignes[2])}));
  }
}

TEST(Ajoutfact, CouncilNotRecordedIsAskedAgain) {
  auto t = tables_a_facturer();
  ajoute(*t, unecommande(2, 0, 0, 1, {15, 2, 5}, 'a'));
  // Council 3 is one past the last, so the question is put again. The -1 and the x are refused by
  // the number reader, which prints its message and reads the next line without repeating the
  // question.
  ScriptedConsole con({"3", "-1", "0", "x", "3", "5"});
  facturer(con, *t);
  EXPECT_EQ(con.texte(),
            "Vous ajoutez la facture numero 0\n"
            "Numero du CE concerne ?\nce CE n existe pas.\n"
            "Numero du CE concerne ?\nLe nombre entre doit etre supperieur a zero, merci.\n"
            "Date de la facture ? (le premier du mois)\n"
            "indiquez le mois SVP\nLe nombre entre doit etre supperieur a zero, merci.\n"
            "indiquez l annee SVP\n"
            "Creation de la facture en cours ...\n-dev-1\n-dev-2\n-dev-3\n" +
                succes(7));
}

TEST(Ajoutfact, LastFreeInvoiceIsStillTaken) {
  auto t = tables_a_facturer();
  ajoute(*t, unecommande(1, 0, 0, 1, {15, 2, 5}, 'a'));
  // A count of 512 is still below the limit: the dialogue must run and the append must fill slot
  // 512.
  t->finfact = 512;
  ScriptedConsole con({"0", "3", "5"});
  facturer(con, *t);
  EXPECT_EQ(con.texte(), entete(512) + "-dev-1\n-dev-2\n-dev-3\n" + succes(10));
  EXPECT_EQ(t->finfact, 513);
  EXPECT_TRUE(memes(t->factures[512], facture{0, 10, 3, 5}));
}

// Both the product and the running sum need the check, and an overflow has to be found before it
// wraps. For example, -1 x MIN is 2147483648, one above MAX, while MAX - 5 + 5 lands exactly on
// MAX and is accepted.
TEST(Ajoutfact, AmountOutOf32BitsIsRefused) {
  // Each case: show prices a and b, and the places of two orders (types a
  // then b); every order is counted and the scan runs to the end.
  const struct {
    const char* nom;
    int32_t prixa, prixb, places_a, places_b;
    bool refusee;
    int32_t montant;
  } cas[] = {
      {"product too large", MAX, 1, 2, 0, true, 0},
      {"product too small", MIN, 1, 2, 0, true, 0},
      {"product of -1 and the lowest", -1, 0, MIN, 0, true, 0},
      {"sum too large", MAX, 1, 1, 1, true, 0},
      {"sum too small", MIN, -1, 1, 1, true, 0},
      {"exactly the highest", MAX - 5, 5, 1, 1, false, MAX},
      {"exactly the lowest", MIN, 0, 1, 7, false, MIN},
      {"a negative order first", -1, MAX, 1, 1, false, MAX - 1},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    auto t = tables_a_facturer();
    t->spectacles[0].prixa = c.prixa;
    t->spectacles[0].prixb = c.prixb;
    ajoute(*t, unecommande(1, 0, 0, c.places_a, {15, 2, 5}, 'a'));
    ajoute(*t, unecommande(1, 0, 0, c.places_b, {15, 2, 5}, 'b'));
    ScriptedConsole con({"0", "3", "5"});
    facturer(con, *t);
    // Six lines are expected even when the first product is already out of range, so the refusal
    // may come only after the last order.
    const std::string trace = "-dev-1\n-dev-2\n-dev-3\n-dev-1\n-dev-2\n-dev-3\n";
    if (c.refusee) {
      EXPECT_EQ(con.texte(), entete(0) + trace + TROP_GRAND);
      EXPECT_EQ(t->finfact, 0);
    } else {
      EXPECT_EQ(con.texte(), entete(0) + trace + succes(c.montant));
      ASSERT_EQ(t->finfact, 1);
      EXPECT_EQ(t->factures[0].montant, c.montant);
    }
  }
}

TEST(Ajoutfact, OrdersThatCannotBePricedAreNotCounted) {
  auto t = tables_a_facturer();
  // Records past the counts that must never be read.
  t->spectacles[1].prixa = 1000;
  // At 1000 a place, a read of either record would stand out in the amount and the trace.
  t->sorties[1].prixa = 1000;
  // Council 0, month 2 and year 5 match the invoice in each of these, so only the kind, the letter
  // or the number can keep the order from being counted.
  const commande malformees[] = {
      unecommande(7, 0, 0, 1, {15, 2, 5}, 'a'),     // a kind other than show or outing
      unecommande(0, 0, 0, 1, {15, 2, 5}, 'a'),
      unecommande(1, 0, 0, 1, {15, 2, 5}, 'z'),     // a letter other than a, b, c
      unecommande(2, 0, 0, 1, {15, 2, 5}, 'A'),
      unecommande(1, 0, 1, 1, {15, 2, 5}, 'a'),     // a show past finspect
      unecommande(2, 0, 1, 1, {15, 2, 5}, 'a'),     // an outing past finsort
      unecommande(1, 0, 513, 1, {15, 2, 5}, 'a'),   // past the end of the table
      unecommande(2, 0, 600, 1, {15, 2, 5}, 'a'),
      unecommande(1, 0, MAX, 1, {15, 2, 5}, 'a'),
      unecommande(2, 0, -1, 1, {15, 2, 5}, 'a'),
      unecommande(1, 0, MIN, 1, {15, 2, 5}, 'a'),
  };
  for (const commande& c : malformees) ajoute(*t, c);
  ajoute(*t, unecommande(1, MAX, 0, 1, {15, 2, 5}, 'a'));  // councils that are none
  ajoute(*t, unecommande(1, -1, 0, 1, {15, 2, 5}, 'a'));
  ajoute(*t, unecommande(1, 0, 0, 1, {15, MAX, 5}, 'a'));  // months out of any range
  ajoute(*t, unecommande(1, 0, 0, 1, {15, MIN, 5}, 'a'));

  std::string trace;
  // Each malformed order stops just before -dev-3. Of the four orders after them, the two with
  // councils MAX and -1 print nothing and the two with impossible months print -dev-1.
  for (size_t i = 0; i < std::size(malformees); ++i) trace += "-dev-1\n-dev-2\n";
  trace += "-dev-1\n-dev-1\n";
  {
    ScriptedConsole con({"0", "3", "5"});
    facturer(con, *t);
    EXPECT_EQ(con.texte(), entete(0) + trace + ECHEC);
    EXPECT_EQ(t->finfact, 0);
  }
  // Placed last, it shows that the orders before it neither end the scan nor add to the amount:
  // the total is the 3 of this outing alone.
  ajoute(*t, unecommande(2, 0, 0, 1, {15, 2, 5}, 'c'));  // the one that can be priced
  ScriptedConsole con({"0", "3", "5"});
  facturer(con, *t);
  EXPECT_EQ(con.texte(), entete(0) + trace + "-dev-1\n-dev-2\n-dev-3\n" + succes(3));
}

TEST(Ajoutfact, ScanStopsAtTheEndOfTheOrderTable) {
  auto t = tables_a_facturer();
  // With the table full, no empty record follows the last order, so the scan has to stop by the
  // count. The orders are all alike at 10, so one skipped or read twice would change the total.
  for (int i = 0; i < CAPACITE; ++i) ajoute(*t, unecommande(1, 0, 0, 1, {15, 2, 5}, 'a'));
  ASSERT_EQ(t->fincomm, CAPACITE);
  ScriptedConsole con({"0", "3", "5"});
  facturer(con, *t);
  EXPECT_TRUE(con.texte().ends_with(succes(10 * CAPACITE)));
}

TEST(Ajoutfact, SaysWhetherToAppendAndLeavesTheAppendToItsCaller) {
  // One order of council 0: two seats of type a, in February of year 5.
  const std::string COMPTEE = "-dev-1\n-dev-2\n-dev-3\n";
  // The last two rows refuse before any question: their text has no opening lines and the scripted
  // answers stay unread. The other rows differ in the invoice month or the price; 2 places at MAX
  // overflow, 2 at 10 make 20.
  const struct {
    const char* nom;
    int32_t finfact, fince, prixa;
    const char* mois;  // of the invoice
    bool a_inscrire;
    std::string texte;
  } cas[] = {
      {"an invoice built", 2, 3, 10, "3", true, entete(2) + COMPTEE + succes(20)},
      {"nothing to bill", 2, 3, 10, "4", false, entete(2) + "-dev-1\n" + ECHEC},
      {"an amount too large", 2, 3, MAX, "3", false, entete(2) + COMPTEE + TROP_GRAND},
      {"a full table", CAPACITE, 3, 10, "3", false,
       "La table des factures est pleine, aucune facture ne peut etre ajoutee.\n"},
      {"no council", 2, 0, 10, "3", false,
       "Aucun comite n est enregistre, ajoutez d abord un CE.\n"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    auto t = tables_a_facturer();
    t->finfact = c.finfact;
    t->fince = c.fince;
    t->spectacles[0].prixa = c.prixa;
    ajoute(*t, unecommande(1, 0, 0, 2, {15, 2, 5}, 'a'));
    ScriptedConsole con({"0", c.mois, "5"});
    // Called directly rather than through facturer, so the result can be seen before anything is
    // appended. True asks the caller to append factcour; false means there is nothing to append.
    EXPECT_EQ(ajoutfact(con, *t), c.a_inscrire);
    EXPECT_EQ(con.texte(), c.texte);
    EXPECT_EQ(t->finfact, c.finfact);
    // With finfact at 2, slot 2 is the one an append would fill.
    EXPECT_TRUE(memes(t->factures[2], facture{}));
    if (c.a_inscrire) {
      EXPECT_TRUE(memes(t->factcour, facture{0, 20, 3, 5}));
    }
  }
}
