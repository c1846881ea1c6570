// Invoices through the menu, as an operator would build and look at one.
#include <gtest/gtest.h>

#include "billing/invoice_text.h"
#include "support/piped_session.h"
#include "support/scripted_console.h"
#include "support/menu_text.h"
#include "support/records_builder.h"

namespace {

// A council with two orders of February of year 30, one of January.
std::unique_ptr<Tables> fevrier() {
  // A March invoice must come to 95: 3 places at 30 make 90, and one place of the outing's third
  // price adds 5. The January order sits between the two, so the scan has to pass over it and go
  // on.
  auto t = tables_vides();
  t->fince = 1;
  ajoute(*t, unspectacle("", {}, {30, 20, 10}));
  ajoute(*t, unesortie("", {15, 9, 5}));
  ajoute(*t, unecommande(1, 0, 0, 3, {15, 2, 30}, 'a'));
  ajoute(*t, unecommande(2, 0, 0, 1, {15, 1, 30}, 'b'));
  ajoute(*t, unecommande(2, 0, 0, 1, {15, 2, 30}, 'c'));
  return t;
}

}  // namespace

TEST(InvoiceChoice, BuildShowAndCountAnInvoice) {
  auto t = fevrier();
  const Fichiers f = fichiers_dans("/nonexistent-billetterie-dir/");
  // The empty line after each choice answers the pause. Choice 7 takes council 0, month 3 and year
  // 30; choice 8 takes invoice 0, which exists only if choice 7 appended it.
  ScriptedConsole con({"7", "0", "3", "30", "", "8", "0", "", "9", "", "0", ""});
  EXPECT_EQ(boucle(con, *t, f), 0);
  EXPECT_EQ(con.texte(), MENU + "cas 7\n" + entete(0) +
                             "-dev-1\n-dev-2\n-dev-3\n-dev-1\n-dev-1\n-dev-2\n-dev-3\n" +
                             succes(95) + PAUSE + MENU + "cas 8\n" +
                             "quel est le numero de facture que vous souhaitez visualiser ?\n"
                             "( 1 facture(s) est/sont enregistre(s). )\n"
                             "numero ? La facture numero 0 concerne le CE numero 0\n"
                             "Et represente un montant de 95 euros \n"
                             "Elle a ete creee pour le mois precedent le 1/3/30.\n" +
                             PAUSE + MENU +
                             "cas 9\nfinspect\n1\nfince\n1\nfincomm\n3\nfinfact\n1\nfinsort\n1\n" +
                             PAUSE + MENU + "cas 0\n" + PAUSE);
}

TEST(InvoiceChoice, InputEndingInTheDialogueAppendsNothing) {
  auto t = fevrier();
  const Fichiers f = fichiers_dans("/nonexistent-billetterie-dir/");
  // The script runs out at the question for the year. The append comes only after the whole
  // dialogue, so finfact must still be 0.
  ScriptedConsole con({"7", "0", "3"});
  EXPECT_EQ(boucle(con, *t, f), STATUT_FIN_DE_SAISIE);
  EXPECT_EQ(t->finfact, 0);
  EXPECT_TRUE(con.texte().ends_with("indiquez l annee SVP\n"));
}
