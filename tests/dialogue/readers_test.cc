/*
 * Checks the readers that the dialogues use to get one valid answer each: a number in a range, a
 * letter from a to c, a text that is not empty, and a price. Each takes lines from the console
 * until one fits, printing its message as it goes, and throws FinDeSaisie when the lines run out.
 * The tests compare the result, the messages and, for numbers and prices, the lines left unread.
 */
#include "dialogue/readers.h"

#include <gtest/gtest.h>

#include "support/scripted_console.h"

namespace {

const std::string POS = "Le nombre entre doit etre supperieur a zero, merci.\n";
const std::string R31 = "Veuillez entrer un entier inferieur ou egal a 31, svp.\n";
const std::string R12 = "Veuillez entrer un entier inferieur ou egal a 12, svp.\n";
const std::string R99 = "Veuillez entrer un entier inferieur ou egal a 99, svp.\n";

}  // namespace

TEST(Lirenombre, TableOfLines) {
  // Each case ends with a line the reader takes; "9" when the first lines
  // are to be refused.
  const struct {
    // The range sets the upper bound. A value above it prints the bound's message and then POS, as
    // "32" does for JOUR; a negative one such as "-100" prints POS alone.
    Plage plage;
    std::vector<std::string> lignes;
    // Zero is accepted only when the line is exactly "0": "00", " 0" and "+0" also convert to 0
    // but are refused.
    int32_t attendu;
    std::string attendu_affiche;
  } cas[] = {
      {Plage::POSITIF, {"0"}, 0, ""},
      {Plage::JOUR, {"0"}, 0, ""},
      {Plage::ANNEE, {"0"}, 0, ""},
      {Plage::POSITIF, {"00", "9"}, 9, POS},
      {Plage::POSITIF, {" 0", "9"}, 9, POS},
      {Plage::POSITIF, {"0 ", "9"}, 9, POS},
      {Plage::POSITIF, {"+0", "9"}, 9, POS},
      {Plage::POSITIF, {"-0", "9"}, 9, POS},
      {Plage::POSITIF, {"", "9"}, 9, POS},
      {Plage::POSITIF, {"12abc", "9"}, 9, POS},
      {Plage::POSITIF, {"7 ", "9"}, 9, POS},
      {Plage::POSITIF, {" \t7"}, 7, ""},
      {Plage::POSITIF, {"+5"}, 5, ""},
      {Plage::POSITIF, {"-3", "9"}, 9, POS},
      {Plage::POSITIF, {"2147483647"}, 2147483647, ""},
      {Plage::POSITIF, {"2147483648", "9"}, 9, POS},
      {Plage::POSITIF, {"$FFFFFFFF", "9"}, 9, POS},
      {Plage::POSITIF, {"$1F"}, 31, ""},
      {Plage::POSITIF, {"%101"}, 5, ""},
      {Plage::POSITIF, {"a", "", "x", "3"}, 3, POS + POS + POS},
      {Plage::JOUR, {"31"}, 31, ""},
      {Plage::JOUR, {"32", "9"}, 9, R31 + POS},
      {Plage::MOIS, {"12"}, 12, ""},
      {Plage::MOIS, {"13", "9"}, 9, R12 + POS},
      {Plage::ANNEE, {"99"}, 99, ""},
      {Plage::ANNEE, {"100", "9"}, 9, R99 + POS},
      {Plage::ANNEE, {"-100", "9"}, 9, POS},
      {Plage::POSITIF, {"100000"}, 100000, ""},
  };
  for (const auto& c : cas) {
    ScriptedConsole con(c.lignes);
    EXPECT_EQ(lirenombre(con, c.plage), c.attendu) << c.lignes.front();
    EXPECT_EQ(con.texte(), c.attendu_affiche) << c.lignes.front();
    // Nothing left means that the reader went through the refused lines and stopped at the
    // accepted one.
    EXPECT_EQ(con.lignes_restantes(), 0u) << c.lignes.front();
  }
}

TEST(Lirenombre, KeepsOnly255BytesOfALine) {
  // 255 zeros and a 7 beyond them: the 7 is dropped, and 255 zeros are a
  // valid number, 0, which is refused.
  ScriptedConsole con({std::string(255, '0') + "7", std::string(254, '0') + "7"});
  // The second line has 254 zeros and a 7, which makes 255 bytes, so its 7 is kept and the number
  // is accepted.
  EXPECT_EQ(lirenombre(con, Plage::POSITIF), 7);
  EXPECT_EQ(con.texte(), POS);
}

TEST(Lirenombre, EndOfInputThrows) {
  ScriptedConsole con({"x"});
  EXPECT_THROW(lirenombre(con, Plage::POSITIF), FinDeSaisie);
  // The refusal of "x" is printed before the next read finds no line and throws.
  EXPECT_EQ(con.texte(), POS);
}

TEST(Lirechoix, ReminderBeforeEveryRead) {
  const std::string R = "merci d entrer a, b ou c.\n";
  const struct {
    std::vector<std::string> lignes;
    // 0 marks the case where no line is accepted and the reader must throw.
    char attendu;
    std::string attendu_affiche;
  } cas[] = {
      {{"a"}, 'a', R},
      {{"c"}, 'c', R},
      {{"A", "ab", "", " b", "b "," c"}, 0, ""},  // all refused: input ends
      {{"A", "ab", "", "b"}, 'b', R + R + R + R},
  };
  for (const auto& c : cas) {
    ScriptedConsole con(c.lignes);
    if (c.attendu == 0) {
      EXPECT_THROW(lirechoix(con), FinDeSaisie);
      // Six refused lines give six reminders, and a seventh comes before the read that meets the
      // end of input.
      EXPECT_EQ(con.texte(), std::string() + R + R + R + R + R + R + R);
    } else {
      EXPECT_EQ(lirechoix(con), c.attendu);
      EXPECT_EQ(con.texte(), c.attendu_affiche);
    }
  }
}

TEST(Lirechamp, EmptyLineRefusedAnythingElseAsTyped) {
  const std::string M = "merci de renseigner ce champs, c est obligatoire\n";
  ScriptedConsole con({"", "", " "});
  EXPECT_EQ(lirechamp(con), " ");
  EXPECT_EQ(con.texte(), M + M);

  // The length of 6 is given so that the NUL does not end the string; the NUL, the 0xFF byte and
  // the tab must all come back unchanged.
  std::string octets("a\0\xff\t b", 6);
  ScriptedConsole brut({octets});
  EXPECT_EQ(lirechamp(brut), octets);

  ScriptedConsole longue({std::string(300, 'x')});
  EXPECT_EQ(lirechamp(longue), std::string(255, 'x'));
}

TEST(Lireprix, TableOfLines) {
  const std::string M = "Veuillez entrer un nombre entier, svp.\n";
  const struct {
    std::vector<std::string> lignes;
    int32_t attendu;
    std::string attendu_affiche;
    // Lines that must still be unread afterwards. A price takes the first word of a line and drops
    // the rest with it: "25 euros" gives 25, and "next" stays for the following read.
    size_t restantes;
  } cas[] = {
      {{"25 euros", "next"}, 25, "", 1},
      {{"   25"}, 25, "", 0},
      {{"", "  \t", "25"}, 25, "", 0},
      {{"-5"}, -5, "", 0},
      {{"0"}, 0, "", 0},
      {{"\t$FF\tx"}, 255, "", 0},
      {{"abc", "12"}, 12, M, 0},
      {{"25euros", "2147483648", "-2147483648"}, INT32_MIN, M + M, 0},
      // Blanks before the entry do not count against its 255 bytes.
      {{std::string(250, ' ') + "123456789"}, 123456789, "", 0},
      {{std::string(300, ' ') + "25", "7"}, 25, "", 1},
      {{std::string(254, '0') + "79"}, 7, "", 0},
  };
  // Blank lines are skipped without a message, unlike "abc". The word must convert as a whole, so
  // "25euros" is refused. In the last case 254 zeros and the 7 fill the 255 bytes and the 9 is
  // dropped, which gives 7 and not 79.
  for (const auto& c : cas) {
    ScriptedConsole con(c.lignes);
    EXPECT_EQ(lireprix(con), c.attendu) << c.lignes.front();
    EXPECT_EQ(con.texte(), c.attendu_affiche) << c.lignes.front();
    EXPECT_EQ(con.lignes_restantes(), c.restantes) << c.lignes.front();
  }
}
