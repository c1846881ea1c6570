/*
 * Shows recorded invoices through infofact, with the typed number supplied by a scripted console.
 * One test compares the text with its colour marks, the other the plain end of the text at invoice
 * 0 and at the last one. The records are written straight into the array, so finfact has to be set
 * by hand to make them count as recorded.
 */
#include "billing/invoices.h"

#include <gtest/gtest.h>

#include "support/scripted_console.h"
#include "support/records_builder.h"

namespace {

const std::string QUESTION =
    "{7}quel est le numero de facture que vous souhaitez visualiser ?\n( ";
const std::string LIBELLE = " facture(s) est/sont enregistre(s). )\nnumero ? ";

}  // namespace

TEST(Infofact, ThreeLinesWithTheirColours) {
  auto t = tables_vides();
  t->finfact = 2;
  // Four 8s here make a display of the wrong record visible in the text.
  t->factures[0] = facture{8, 8, 8, 8};
  t->factures[1] = facture{3, -40, 3, 5};
  ScriptedConsole con({"1"});
  con.couleur(GRIS);
  infofact(con, *t);
  EXPECT_EQ(con.marque(), QUESTION + "2" + LIBELLE +
                              "{7}La facture numero {10}1{7} concerne le CE numero {10}3\n"
                              "{7}Et represente un montant de {10}-40{7} euros \n"
                              "{7}Elle a ete creee pour le mois precedent le {10}1/3/5{7}.\n");
  EXPECT_EQ(con.couleur_courante(), GRIS);
  EXPECT_EQ(con.lignes_restantes(), 0u);
}

TEST(Infofact, InvoiceZeroAndTheLastOne) {
  auto t = tables_vides();
  t->finfact = 513;
  t->factures[0] = facture{0, 112, 12, 99};
  t->factures[512] = facture{4, 0, 0, 0};
  ScriptedConsole zero({"0"});
  infofact(zero, *t);
  EXPECT_TRUE(zero.texte().ends_with(
      "La facture numero 0 concerne le CE numero 0\n"
      "Et represente un montant de 112 euros \n"
      "Elle a ete creee pour le mois precedent le 1/12/99.\n"));
  ScriptedConsole dernier({"512"});
  infofact(dernier, *t);
  // A month and a year of 0 are printed as they stand.
  EXPECT_TRUE(dernier.texte().ends_with("le 1/0/0.\n"));
}
