// Every invoice of a data set against what the program shows of it: the
// invoices made by choice 7, their amounts read back by choice 8 of the
// real program run piped, each document's total read by pdftotext. The
// document's total is choice 8's amount, or the companion refuses it.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "billing/invoice_choice.h"
#include "documents/invoice_fixture.h"
#include "model/seats.h"
#include "support/scripted_console.h"

namespace {

// Choice 8's amount of each invoice the session showed.
std::map<int32_t, int32_t> montants_du_choix_8(const std::string& sortie) {
  std::map<int32_t, int32_t> m;
  const std::string NUMERO = "La facture numero ", MONTANT = "Et represente un montant de ";
  for (size_t i = sortie.find(NUMERO); i != std::string::npos; i = sortie.find(NUMERO, i + 1)) {
    const size_t j = sortie.find(MONTANT, i);
    if (j == std::string::npos) break;
    m[std::stoi(sortie.substr(i + NUMERO.size()))] = std::stoi(sortie.substr(j + MONTANT.size()));
  }
  return m;
}

// The amount on the document's "Total à payer" line, its digits alone
// (thousands are set apart by spaces), or -1.
int64_t total_du_document(const std::string& texte) {
  std::istringstream in(texte);
  for (std::string l; std::getline(in, l);) {
    const size_t i = l.find("Total à payer");
    if (i == std::string::npos) continue;
    std::string chiffres;
    for (size_t k = i; k < l.size() && l.compare(k, 3, "€") != 0; ++k)
      if (l[k] >= '0' && l[k] <= '9') chiffres += l[k];
    return chiffres.empty() ? -1 : std::stoll(chiffres);
  }
  return -1;
}

}  // namespace

TEST(InvoiceTotals, EveryDocumentTotalIsChoiceEightsAmountOrIsRefused) {
  EXIGE_POPPLER();
  auto t = tables_vides();
  spectacle& s = ajoute(*t, unspectacle("Nuit d été", {20, 3, 25}, {30, 20, 10}, {50, 50, 50},
                                        "Arènes"));
  ajoute(*t, unesortie("Chambord", {7, 12, 3}, "Blois"));
  ajoute(*t, uncomite("CE Nord", {}, "1 rue Haute", "Lille", 59000));
  ajoute(*t, uncomite("CE Sud", {}, "2 rue Basse", "Nice", 6000));
  ajoute(*t, uncomite("CE Est", {}, "3 rue Large", "Metz", 57000));
  // An order as the program stores one: in its council's list, its seats
  // taken from the show.
  const auto commande = [&](int32_t genre, int32_t ce, int32_t places, date le, char lettre) {
    t->comites[ce].listecomm[t->comites[ce].nbcomm++] = t->fincomm;
    ajoute(*t, unecommande(genre, ce, 0, places, le, lettre));
    if (genre == GENRE_SPECTACLE) *comptereste(s, lettre) -= places;
  };
  commande(GENRE_SPECTACLE, 0, 2, {15, 12, 24}, 'c');  // 20, December before a January
  commande(GENRE_SPECTACLE, 0, 1, {3, 0, 25}, 'a');    // 30, month 0 of that January's year
  commande(GENRE_SORTIE, 0, 3, {5, 1, 25}, 'b');       // 36
  commande(GENRE_SPECTACLE, 1, 4, {10, 2, 25}, 'b');   // 80
  commande(GENRE_SORTIE, 1, 2, {20, 2, 25}, 'a');      // 14
  commande(GENRE_SPECTACLE, 2, 1, {12, 2, 25}, 'a');   // 30
  commande(GENRE_SPECTACLE, 1, 1, {28, 12, 24}, 'a');  // 30

  // Choice 7 for each: council, month, year; the amount it finds.
  const struct Cas {
    int32_t ce, mois, annee;
    int32_t montant;
  } cas[] = {{0, 1, 25, 50}, {0, 2, 25, 36}, {1, 3, 25, 94}, {2, 3, 25, 30}, {1, 1, 25, 30}};
  for (const Cas& c : cas) {
    ScriptedConsole con({std::to_string(c.ce), std::to_string(c.mois), std::to_string(c.annee)});
    facturer(con, *t);
    ASSERT_EQ(t->factures[t->finfact - 1].montant, c.montant) << con.texte();
  }
  // An order of CE Est entered since its invoice 3 was made.
  commande(GENRE_SPECTACLE, 2, 1, {25, 2, 25}, 'c');
  const int32_t change = 3;

  TravailFactures w;
  enregistrer(*t, w.f);
  w.emetteur();
  std::string entree = "11\n\n";  // the data loaded, then choice 8 for each
  for (int32_t n = 0; n < t->finfact; ++n) entree += "8\n" + std::to_string(n) + "\n\n";
  const Execution session = lance(entree + "0\n\n", w.racine.chemin());
  ASSERT_EQ(session.statut, 0) << session.erreurs;
  const std::map<int32_t, int32_t> choix_8 = montants_du_choix_8(session.ecrit);
  ASSERT_EQ(choix_8.size(), static_cast<size_t>(t->finfact)) << session.ecrit;

  for (int32_t n = 0; n < t->finfact; ++n) {
    const std::string pdf = "f-" + std::to_string(n) + ".pdf";
    const Execution r = w.donnees({"facture", std::to_string(n), "--sortie", pdf});
    const int32_t montant = choix_8.at(n);
    EXPECT_EQ(montant, cas[n].montant) << n;
    if (n != change) {
      ASSERT_EQ(r.statut, 0) << n << ": " << r.erreurs;
      EXPECT_EQ(total_du_document(w.texte(pdf)), montant) << n << "\n" << w.texte(pdf);
    } else {
      EXPECT_EQ(r.statut, 1) << r.erreurs;
      EXPECT_EQ(r.erreurs, "billetterie-donnees : facture 3 : les lignes font 40 euros, le montant "
                           "enregistre est " + std::to_string(montant) +
                           " euros, rien n est ecrit (code 1)\n");
      EXPECT_EQ(r.ecrit, "");
      EXPECT_EQ(contenu(w.racine.chemin()).count(pdf), 0u);
    }
  }
}
