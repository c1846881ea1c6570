/*
 * Runs the show dialogues against a scripted console, which hands out prepared lines and records
 * the text printed and its colours. ajoutspect reads eleven answers into spectcour, the scratch
 * record of the tables, and inscrirespect then appends that record, so a show is stored only after
 * both calls. infospect asks for a number and prints the stored show that bears it.
 */
#include "catalogue/shows.h"

#include <gtest/gtest.h>

#include "support/scripted_console.h"
#include "support/records_builder.h"

namespace {

const std::string CHAMP = "merci de renseigner ce champs, c est obligatoire\n";
// Stands alone for a refused count of seats, but follows the upper-bound message when a day, month
// or year is too large.
const std::string POS = "Le nombre entre doit etre supperieur a zero, merci.\n";
const std::string PRIX = "Veuillez entrer un nombre entier, svp.\n";

// The prompts of the dialogue after its announcement, in order.
const char* const QUESTIONS[] = {
    "nom ?\n",
    "lieu ?\n",
    "date (jour) ?\n",
    "date (mois) ?\n",
    "date (annee) ?\n",
    "nombre de places de type a?\n",
    "prix des places de type a ?\n",
    "nombre de places de type b?\n",
    "prix des places de type b ?\n",
    "nombre de places de type c?\n",
    "prix des places de type c ?\n",
};

// Enters a show with this name and place through the dialogue and appends it.
void entre(Tables& t, const std::string& nom, const std::string& lieu) {
  ScriptedConsole con({nom, lieu, "1", "1", "1", "1", "1", "1", "1", "1", "1"});
  // A failed ASSERT leaves only this helper, before the append; the calling test goes on with one
  // show fewer.
  ASSERT_TRUE(ajoutspect(con, t));
  inscrirespect(t, t.spectcour);
}

}  // namespace

TEST(Ajoutspect, DialogueInGreyFillsTheScratchRecord) {
  auto t = tables_vides();
  t->finspect = 2;
  ScriptedConsole con(
      {"Cyrano", "Theatre du Lac", "5", "3", "3", "150", "25", "0", "-5", "40", "0"});
  con.couleur(GRIS);
  EXPECT_TRUE(ajoutspect(con, *t));

  std::string attendu = "Vous ajoutez le spectacle numero 2\n";
  for (const char* q : QUESTIONS) attendu += q;
  EXPECT_EQ(con.pieces(), (std::vector<ScriptedConsole::Piece>{{GRIS, attendu}}));
  EXPECT_EQ(con.marque(), "{7}" + attendu);
  EXPECT_EQ(con.lignes_restantes(), 0u);

  const spectacle& s = t->spectcour;
  EXPECT_EQ(lecturetexte(s.nom), "Cyrano");
  EXPECT_EQ(lecturetexte(s.lieu), "Theatre du Lac");
  EXPECT_EQ((std::vector<int32_t>{s.jour, s.mois, s.annee}), (std::vector<int32_t>{5, 3, 3}));
  // The answer for the seats goes into both the remaining and the total count, so "150" appears
  // twice before the price 25.
  EXPECT_EQ((std::vector<int32_t>{s.restea, s.totala, s.prixa}),
            (std::vector<int32_t>{150, 150, 25}));
  EXPECT_EQ((std::vector<int32_t>{s.resteb, s.totalb, s.prixb}),
            (std::vector<int32_t>{0, 0, -5}));
  EXPECT_EQ((std::vector<int32_t>{s.restec, s.totalc, s.prixc}),
            (std::vector<int32_t>{40, 40, 0}));
  EXPECT_EQ(t->finspect, 2);  // the main loop appends, not the dialogue
}

TEST(Ajoutspect, EachStepReadsWithItsOwnReader) {
  auto t = tables_vides();
  ScriptedConsole con({"", "Nom",                      // lirechamp
                       "", " ",                        // lirechamp: a blank is a text
                       "32", "31",                     // day
                       "13", "2",                      // month
                       "100", "0",                     // year: exactly "0" gives 0
                       "-4", "2147483647",             // seats: 1 and up
                       "x", "", "25 euros",            // price
                       "2147483648", "1",              // seats
                       "-2147483648",                  // price
                       "abc", "3",                     // seats
                       "0"});                          // price
  EXPECT_TRUE(ajoutspect(con, *t));
  // One entry per question, at the same index. After a refusal the dialogue reads again without
  // repeating the question, so the message stands between two questions. For the first price, "x"
  // gives PRIX, the empty line is skipped in silence and "25 euros" gives 25.
  const std::string messages[] = {
      CHAMP,
      CHAMP,
      "Veuillez entrer un entier inferieur ou egal a 31, svp.\n" + POS,
      "Veuillez entrer un entier inferieur ou egal a 12, svp.\n" + POS,
      "Veuillez entrer un entier inferieur ou egal a 99, svp.\n" + POS,
      POS,
      PRIX,
      POS,
      "",
      POS,
      "",
  };
  std::string attendu = "Vous ajoutez le spectacle numero 0\n";
  for (size_t i = 0; i < std::size(QUESTIONS); ++i) attendu += QUESTIONS[i] + messages[i];
  EXPECT_EQ(con.texte(), attendu);
  EXPECT_EQ(con.lignes_restantes(), 0u);

  const spectacle& s = t->spectcour;
  EXPECT_EQ(lecturetexte(s.nom), "Nom");
  EXPECT_EQ(lecturetexte(s.lieu), " ");
  EXPECT_EQ((std::vector<int32_t>{s.jour, s.mois, s.annee}), (std::vector<int32_t>{31, 2, 0}));
  EXPECT_EQ((std::vector<int32_t>{s.restea, s.totala, s.prixa}),
            (std::vector<int32_t>{2147483647, 2147483647, 25}));
  EXPECT_EQ((std::vector<int32_t>{s.resteb, s.totalb, s.prixb}),
            (std::vector<int32_t>{1, 1, INT32_MIN}));
  EXPECT_EQ((std::vector<int32_t>{s.restec, s.totalc, s.prixc}),
            (std::vector<int32_t>{3, 3, 0}));
}

TEST(Infospect, LabelsGreyValuesGreenAndTheDateInOneGreenPiece) {
  auto t = tables_vides();
  t->finspect = 1;
  // With finspect at 1 the show lands at index 1 and the count becomes 2, as the prompt then says.
  // ajoute returns the stored record, so the remaining seats can be lowered afterwards: 120 of 150
  // shows which number comes first.
  spectacle& s = ajoute(*t, unspectacle("Tosca", {5, 3, 3}, {25, 0, -7}, {150, 0, 9}, "Opera"));
  s.restea = 120;
  s.restec = 7;

  ScriptedConsole con({"1"});
  con.couleur(GRIS);
  infospect(con, *t);
  // A mark stands for a colour call, even one to the colour already set, hence the second {7}
  // before "Le spectacle".
  EXPECT_EQ(con.marque(),
            "{7}quel est le numero du spectacle que vous souhaitez visualiser ?\n"
            "( 2 spectacles est/sont enregistre(s). )\n"
            "numero ? "
            "{7}Le spectacle numero {10}1{7} a pour nom {10}Tosca{7}, a pour lieu {10}Opera\n"
            "{7}se deroulera le {10}5/3/3\n"
            "{7}et a {10}120{7}/{10}150{7} places disponibles de type a, qui coutent "
            "{10}25{7} euros.\n"
            "{10}0{7}/{10}0{7} places disponibles de type b, qui coutent {10}0{7} euros.\n"
            "{10}7{7}/{10}9{7} places disponibles de type c, qui coutent {10}-7{7} euros.\n");
  EXPECT_EQ(con.couleur_courante(), GRIS);
}

TEST(Infospect, LongestNameAndPlaceShownWhole) {
  auto t = tables_vides();
  // 3 + 1 + 251 bytes make 255. A display that stopped at the NUL would show only "Le ".
  const std::string nom = std::string("Le ") + '\0' + std::string(251, 'n');
  const std::string lieu(255, 'l');
  entre(*t, nom, lieu);
  ASSERT_EQ(t->finspect, 1);

  ScriptedConsole con({"0"});
  infospect(con, *t);
  const auto& p = con.pieces();
  ASSERT_GE(p.size(), 7u);
  // Piece 0 is the prompt; then labels and values alternate, with the number at 2, the name at 4
  // and the place at 6.
  EXPECT_EQ(p[4], (ScriptedConsole::Piece{VERT, nom}));
  EXPECT_EQ(p[6], (ScriptedConsole::Piece{VERT, lieu + "\n"}));
}

TEST(Infospect, AShorterNameKeepsTheOldTailButShowsOnlyItself) {
  auto t = tables_vides();
  entre(*t, "Cyrano de Bergerac", "Lyon");
  entre(*t, "Tosca", "Paris");
  // Both entries go through the same spectcour, and "Tosca" overwrites only five of its 18 bytes.
  // The append carries the old tail along, so the field's raw bytes do not tell where the name
  // ends.
  EXPECT_EQ(std::string(t->spectacles[1].nom.car, 18), "Toscao de Bergerac");

  ScriptedConsole con({"1"});
  infospect(con, *t);
  EXPECT_NE(con.texte().find("a pour nom Tosca, a pour lieu Paris\n"), std::string::npos);
  EXPECT_EQ(con.texte().find("Bergerac"), std::string::npos);
}
