// Invoices built by the dialogue show up under their council.
#include <gtest/gtest.h>

#include "billing/invoice_choice.h"
#include "billing/invoice_text.h"
#include "support/scripted_console.h"
#include "orders/councils.h"
#include "support/records_builder.h"

TEST(InvoicesListed, UnderTheirCouncilInAscendingOrder) {
  auto t = tables_vides();
  t->fince = 2;
  ajoute(*t, unspectacle("", {}, {10, 20, 30}));
  ajoute(*t, unecommande(GENRE_SPECTACLE, 0, 0, 1, {15, 2, 30}, 'a'));
  ajoute(*t, unecommande(GENRE_SPECTACLE, 1, 0, 1, {15, 2, 30}, 'b'));
  // Invoices 0 and 2 for council 1, 1 for council 0; a failed attempt for
  // council 0 (no order in March) appends nothing.
  for (const char* ce : {"1", "0", "1", "0"}) {
    const bool echoue = t->finfact == 3;
    ScriptedConsole con({ce, echoue ? "4" : "3", "30"});
    facturer(con, *t);
  }
  ASSERT_EQ(t->finfact, 3);

  const struct {
    const char* ce;
    std::string liste;
  } cas[] = {{"0", "{10}1{7}, .\n"}, {"1", "{10}0{7}, {10}2{7}, .\n"}};
  for (const auto& c : cas) {
    ScriptedConsole con({c.ce});
    infoce(con, *t);
    const std::string m = con.marque();
    const std::string titre = "Il est concerne par les factures suivantes :\n";
    ASSERT_NE(m.find(titre), std::string::npos) << c.ce;
    EXPECT_EQ(m.substr(m.find(titre) + titre.size()), c.liste) << c.ce;
  }
}
