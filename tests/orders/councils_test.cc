/*
 * Drives the two council dialogues with scripted answers and compares the whole screen text, in
 * which {n} marks a change of colour. ajoutce only fills the working record cecour, while infoce
 * reads a stored council, lists the orders from the council's own list and finds its invoices by
 * going through the invoice table. Both lists must stop at their counts, even when a count loaded
 * from a file is out of range.
 */
#include "orders/councils.h"

#include <gtest/gtest.h>

#include "support/scripted_console.h"
#include "support/records_builder.h"

namespace {

const std::string QUESTION =
    "quel est le numero du comite que vous souhaitez visualiser ?\n";

// Moves on by one character after each match, so overlapping matches would count too; ", " cannot
// overlap itself, and the result is the number of entries printed.
size_t compte(const std::string& texte, const std::string& motif) {
  size_t n = 0;
  for (size_t p = texte.find(motif); p != std::string::npos; p = texte.find(motif, p + 1)) ++n;
  return n;
}

}  // namespace

TEST(Ajoutce, AsksTheFourFieldsInGrey) {
  auto t = tables_vides();
  ajoute(*t, uncomite("CE Un"));
  ajoute(*t, uncomite("CE Deux"));
  // The empty first answer is refused with a message and the next one goes to the same field,
  // without "nom ?" being asked again. The code is read in base ten: "069002" gives 69002.
  ScriptedConsole con({"", "CE Alpha", "2 place Bellecour", "Lyon", "069002"});
  EXPECT_TRUE(ajoutce(con, *t));
  EXPECT_EQ(con.marque(),
            "Vous ajoutez le comite numero 2\n"
            "nom ?\n"
            "merci de renseigner ce champs, c est obligatoire\n"
            "adresse ?\n"
            "ville ?\n"
            "code ?\n");
  EXPECT_EQ(lecturetexte(t->cecour.nom), "CE Alpha");
  EXPECT_EQ(lecturetexte(t->cecour.adresse), "2 place Bellecour");
  EXPECT_EQ(lecturetexte(t->cecour.ville), "Lyon");
  EXPECT_EQ(t->cecour.code, 69002);
  EXPECT_EQ(t->cecour.nbcomm, 0);
  EXPECT_EQ(t->fince, 2) << "the main loop appends, not the dialogue";
}

TEST(Infoce, ShowsTheRecordItsOrdersAndItsInvoicesInColour) {
  auto t = tables_vides();
  ajoute(*t, uncomite("CE Zero"));
  // The explicit length 8 keeps the zero byte inside the name, which must reach the screen with
  // the letters after it.
  comite& c = ajoute(*t, uncomite(std::string_view("CE\0Alpha", 8), {0, 4}, "1 rue Haute", "Lyon"));
  c.listecomm[2] = 9;  // past nbcomm: not listed
  // Invoices are matched on ce: numbers 0 and 2 belong to council 1, number 1 to council 0.
  t->factures[0].ce = 1;
  t->factures[1].ce = 0;
  t->factures[2].ce = 1;
  t->factures[3].ce = 1;  // past finfact: not listed
  t->finfact = 3;

  ScriptedConsole con({"1"});
  con.couleur(GRIS);
  infoce(con, *t);
  EXPECT_EQ(con.marque(),
            "{7}" + QUESTION +
                "( 2 comites est/sont enregistre(s). )\n"
                "numero ? {7}Le comite numero {10}1{7} a pour nom {10}" +
                std::string("CE\0Alpha", 8) +
                "{7}, a pour adresse {10}1 rue Haute{7} ,a {10}Lyon\n"
                "{7}et a pour code postal {10}0{7}.\n"
                "Il traite la liste de commandes suivantes :\n"
                "{10}0{7}, {10}4{7}, .\n"
                "Il est concerne par les factures suivantes :\n"
                "{10}0{7}, {10}2{7}, .\n");
  EXPECT_EQ(con.couleur_courante(), GRIS);
}

TEST(Infoce, EmptyListsAreALoneFullStop) {
  auto t = tables_vides();
  ajoute(*t, uncomite("CE Zero"));
  t->factures[0].ce = 5;
  t->finfact = 1;
  ScriptedConsole con({"0"});
  infoce(con, *t);
  EXPECT_NE(con.texte().find("Il traite la liste de commandes suivantes :\n.\n"
                             "Il est concerne par les factures suivantes :\n.\n"),
            std::string::npos);
}

TEST(Infoce, ListCountFromADataFileStaysInsideTheList) {
  // The number of entries listed is nbcomm held between 0 and 513, the size of the list.
  const struct {
    int32_t nbcomm;
    size_t listees;
  } cas[] = {{9999, 513}, {513, 513}, {512, 512}, {-1, 0}, {INT32_MIN, 0}};
  for (const auto& c : cas) {
    auto t = tables_vides();
    comite& ce = ajoute(*t, uncomite("CE"));
    for (int i = 0; i < CAPACITE; ++i) ce.listecomm[i] = 600 + i;
    // Order numbers are printed as stored, without looking the order up, so -7 comes out
    // unchanged.
    ce.listecomm[0] = -7;
    ce.nbcomm = c.nbcomm;
    ScriptedConsole con({"0"});
    infoce(con, *t);
    const std::string& x = con.texte();
    // 12 is the length of "suivantes :\n". The first such heading is the one of the orders, so the
    // slice is their line without its newline.
    const size_t debut = x.find("suivantes :\n") + 12;
    const std::string liste = x.substr(debut, x.find('\n', debut) - debut);
    EXPECT_EQ(compte(liste, ", "), c.listees) << c.nbcomm;
    if (c.listees > 0) {
      EXPECT_TRUE(liste.starts_with("-7, 601, ")) << c.nbcomm;
      // The last entry shows where the list stopped: 600 + 513 - 1 = 1112 for a count of 9999, and
      // 1111 for 512.
      EXPECT_TRUE(liste.ends_with(std::to_string(600 + c.listees - 1) + ", .")) << c.nbcomm;
    } else {
      EXPECT_EQ(liste, ".") << c.nbcomm;
    }
  }
}
