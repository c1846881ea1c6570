// billetterie-donnees rapport occupation and rapport ventes: the sums of a
// hand-computed set, the invoiced share against the invoices' own lines,
// the bars on a terminal, the errors.
#include <gtest/gtest.h>

#include <sstream>

#include "support/companion_fixture.h"
#include "outputs/reports.h"
#include "model/billing_rule.h"
#include "support/pty_session.h"

namespace {

// Shows and outings with orders at known prices; invoices that bill some
// of them by the rule.
std::unique_ptr<Tables> jeu_de_ventes() {
  // Records refer to each other by position in their table, so the order of the ajoute calls
  // matters: orders are numbered 0 to 5, and the councils' lists below use those numbers.
  // Inserting an order in the middle would shift the lists and the expected sums.
  auto t = tables_vides();
  spectacle& s0 = ajoute(*t, unspectacle("Cyrano", {12, 6, 25}, {30, 20, 10}, {100, 50, 20}));
  // Seats sold are the total less what remains, while takings come from the orders, and the two
  // differ here on purpose or by need: 10 seats of type a are gone, yet the orders hold 11.
  s0.restea = 90;  // 10 sold
  s0.resteb = 45;  // 5 sold
  ajoute(*t, unspectacle("Concert", {1, 2, 25}, {40, 30, 20}, {10, 0, 0})).restea = 0;
  ajoute(*t, unesortie("Chambord", {10, 20, 30}));
  // Orders 4 and 5 are in no council's list. Order 4 still counts in the takings, because its show
  // exists and gives it a price.
  ajoute(*t, uncomite("CE Alpha", {0, 1, 3}));
  ajoute(*t, uncomite("CE Beta", {2}));
  ajoute(*t, unecommande(GENRE_SPECTACLE, 0, 0, 10, {1, 5, 25}, 'a'));  // 300, 05/25
  ajoute(*t, unecommande(GENRE_SPECTACLE, 0, 0, 5, {2, 5, 25}, 'b'));   // 100, 05/25
  ajoute(*t, unecommande(GENRE_SORTIE, 1, 0, 3, {3, 6, 25}, 'c'));      //  90, 06/25
  ajoute(*t, unecommande(GENRE_SPECTACLE, 0, 1, 10, {4, 12, 24}, 'a')); // 400, 12/24
  ajoute(*t, unecommande(GENRE_SPECTACLE, 9, 0, 1, {5, 5, 25}, 'a'));   //  30, no council
  ajoute(*t, unecommande(GENRE_SPECTACLE, 0, 7, 1, {5, 5, 25}, 'a'));   // no show: unpriced
  ajoute(*t, unefacture(0, 400, 6, 25));  // bills May: orders 0 and 1
  ajoute(*t, unefacture(0, 400, 6, 25));  // the same lines again: counted once
  // An invoice bills the month before its own, across the year's end too: 1/25 covers 12/24. The
  // only order of that month is council 0's, so those 400 stay uninvoiced.
  ajoute(*t, unefacture(1, 0, 1, 25));    // Beta's December: nothing
  return t;
}

}  // namespace

TEST(Reports, OccupationSumsSeatsAndTakingsByType) {
  const auto t = jeu_de_ventes();
  const VersUtf8 conv("CP850");
  const Occupation o = occupation(*t);
  ASSERT_EQ(o.spectacles.size(), 2u);
  const OccupationSpectacle& c = o.spectacles[0];
  EXPECT_EQ(c.vendues, (std::array<int64_t, 3>{10, 5, 0}));
  EXPECT_EQ(c.restantes, (std::array<int64_t, 3>{90, 45, 20}));
  // Type a is 10 places at 30 plus the one place of the order without a council, so 330 and not
  // 300. The order for show 7 adds nothing.
  EXPECT_TRUE(c.recette[0] == 330 && c.recette[1] == 100 && c.recette[2] == 0);
  EXPECT_TRUE(o.spectacles[1].recette[0] == 400);
  EXPECT_EQ(o.sorties[0].places, (std::array<int64_t, 3>{0, 0, 3}));
  EXPECT_TRUE(o.sorties[0].recette[2] == 90);

  std::ostringstream out;
  ecris_occupation(o, conv, {}, out);
  // Percentages are rounded to the nearest: 15 of 170 is 8.8, shown as 9, and 25 of 180 is 13.9,
  // shown as 14. A type with no seats at all shows a dash, since there is nothing to divide by.
  EXPECT_EQ(out.str(),
            "Occupation des spectacles\n"
            "numero  spectacle  places  vendues  restantes  remplissage  recette\n"
            "     0  Cyrano        170       15        155          9 %      430\n"
            "          type a      100       10         90         10 %      330\n"
            "          type b       50        5         45         10 %      100\n"
            "          type c       20        0         20          0 %        0\n"
            "     1  Concert        10       10          0        100 %      400\n"
            "          type a       10       10          0        100 %      400\n"
            "          type b        0        0          0            -        0\n"
            "          type c        0        0          0            -        0\n"
            "        total         180       25        155         14 %      830\n"
            "\n"
            "Places vendues des sorties\n"
            "numero  sortie         places  recette\n"
            "     0  Chambord            3       90\n"
            "          categorie a       0        0\n"
            "          categorie e       0        0\n"
            "          categorie u       3       90\n"
            "        total               3       90\n"
            "\n"
            "Recette totale : 920\n");
}

TEST(Reports, SalesByMonthAndCouncilWithTheShareOnTheInvoicesLines) {
  const auto t = jeu_de_ventes();
  const VersUtf8 conv("CP850");
  const Ventes v = ventes(*t, std::nullopt);
  // The invoiced part is what the rule puts on the invoices' lines, each
  // order once.
  int64_t sur_les_lignes = 0;
  // Indexed by order number, to remember which orders some invoice has already counted.
  std::vector<bool> vue(CAPACITE);
  for (int32_t i = 0; i < t->finfact; ++i)
    for (const LigneFacture& l :
         facturation(*t, t->factures[i].ce, t->factures[i].mois, t->factures[i].annee).lignes)
      if (!vue[l.numero]) {
        // Invoices 0 and 1 yield the same two lines, 300 and 100. Without this mark the sum would
        // be 800.
        vue[l.numero] = true;
        sur_les_lignes += l.total;
      }
  // The hand-computed figure is checked first, so that the rule and the report cannot agree on a
  // wrong sum.
  EXPECT_EQ(sur_les_lignes, 400);
  EXPECT_TRUE(v.facturee == sur_les_lignes);
  EXPECT_TRUE(v.recette == 920);

  std::ostringstream out;
  ecris_ventes(v, conv, {}, out);
  // May is 300 + 100 + 30, of which 400 is invoiced: 93 %. The 30 belongs to council 9, which does
  // not exist, so it goes to the row with a dash and the council rows still add up to 920.
  EXPECT_EQ(out.str(),
            "Ventes par mois\n"
            "mois   recette  facturee  part facturee\n"
            "12/24      400         0            0 %\n"
            "05/25      430       400           93 %\n"
            "06/25       90         0            0 %\n"
            "total      920       400           43 %\n"
            "\n"
            "Ventes par comite\n"
            "numero  comite    recette  facturee  part facturee\n"
            "     0  CE Alpha      800       400           50 %\n"
            "     1  CE Beta        90         0            0 %\n"
            "     -                 30         0            0 %\n"
            "\n"
            "Part facturee : 43 % (400 sur 920)\n");

  // Year 25 leaves out December's 400: 920 - 400 = 520, in the two months 05/25 and 06/25.
  const Ventes v25 = ventes(*t, 25);
  EXPECT_TRUE(v25.recette == 520 && v25.facturee == 400);
  EXPECT_EQ(v25.mois.size(), 2u);
}

TEST(Reports, HugeOrdersSumExactly) {
  auto t = tables_vides();
  ajoute(*t, unspectacle("Cher", {}, {INT32_MAX, 0, 0}, {1, 0, 0}));
  ajoute(*t, uncomite("CE"));
  // Two such orders still fit in a signed 64-bit sum; the third takes it past the limit. The
  // show's single seat does not cap what the orders bring in.
  for (int i = 0; i < 3; ++i)
    ajoute(*t, unecommande(GENRE_SPECTACLE, 0, 0, INT32_MAX, {1, 1, 25}, 'a'));
  const Ventes v = ventes(*t, std::nullopt);
  EXPECT_EQ(en_texte(v.recette), "13835058042397261827");  // 3 (2^31 - 1)^2
  // The negative value fits in no 64-bit integer, signed or unsigned, so both the sum and its text
  // need a wider type.
  EXPECT_EQ(en_texte(-v.recette), "-13835058042397261827");
}

TEST(Reports, OnATerminalEachShowHasABarScaledToTheWidth) {
  Travail w;
  enregistrer(*jeu_de_ventes(), w.f);
  PtySession s(w.racine.chemin(), BILLETTERIE_DONNEES_BIN, {"COLUMNS=40"},
               {"rapport", "occupation"});
  // Waits for the program to end, so that the searches below see its whole output.
  ASSERT_EQ(s.fin(), 0);
  // Cyrano 15 of 170 sold: 3 of the 31 cells full; Concert full.
  const std::string plein = "\xE2\x96\x88", vide = "\xE2\x96\x91";
  // Each cell is three bytes of UTF-8, so the string constructor that repeats one char cannot
  // build the bar.
  auto fois = [](const std::string& c, int n) {
    std::string r;
    for (int k = 0; k < n; ++k) r += c;
    return r;
  };
  // 15 / 170 of 31 cells is 2.7, rounded to 3. The indent of 8 and the 31 cells take 39 of the 40
  // columns. The line end in the pattern makes a longer bar fail.
  EXPECT_NE(s.recu().find("        " + fois(plein, 3) + fois(vide, 28) + "\r\n"),
            std::string::npos)
      << s.recu();
  EXPECT_NE(s.recu().find("        " + fois(plein, 31) + "\r\n"), std::string::npos);
}

TEST(Reports, PipedTheReportsHaveNoBarsAndBadRequestsAreUsageErrors) {
  Travail w;
  enregistrer(*jeu_de_ventes(), w.f);
  Execution r = w.donnees({"rapport", "ventes", "--annee", "24"});
  EXPECT_EQ(r.statut, 0) << r.erreurs;
  // Both bar characters start with these two bytes, so one search rules out full and empty cells
  // alike.
  EXPECT_EQ(r.ecrit.find("\xE2\x96"), std::string::npos);
  // Year 24 holds only the December order of 400, which no invoice covers.
  EXPECT_NE(r.ecrit.find("Part facturee : 0 % (0 sur 400)\n"), std::string::npos) << r.ecrit;

  // 10000 and -1 lie just outside the accepted years; -1 must also be read as the option's value,
  // not as another option.
  const struct {
    std::vector<std::string> arguments;
    std::string erreur;
  } cas[] = {
      {{"rapport", "stock"}, "rapport inconnu stock, ni occupation ni ventes"},
      {{"rapport"}, "rapport attend occupation ou ventes"},
      {{"rapport", "ventes", "--annee", "10000"}, "--annee hors de 0 a 9999"},
      {{"rapport", "ventes", "--annee", "-1"}, "--annee hors de 0 a 9999"},
  };
  for (const auto& c : cas) {
    r = w.donnees(c.arguments);
    EXPECT_EQ(r.statut, 2) << c.erreur;
    EXPECT_EQ(r.erreurs, "billetterie-donnees : erreur d usage : " + c.erreur +
                             " (billetterie-donnees --help donne l usage)\n");
  }
}
