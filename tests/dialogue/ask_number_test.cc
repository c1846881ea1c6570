/*
 * Checks the two ways to ask for a record number below a given count. demandenumero asks once and
 * returns nothing when the number is not in use, leaving the caller to go on; exigenumero repeats
 * its question until the number fits. Both read through the number reader, which deals with
 * malformed lines itself.
 */
#include "dialogue/ask_number.h"

#include <gtest/gtest.h>

#include "dialogue/readers.h"
#include "support/scripted_console.h"

namespace {

const char QUESTION[] = "quel est le numero du truc ?";
const char LIBELLE[] = " trucs est/sont enregistre(s). )";
const char REFUS[] = " Ce numero n est pas disponible.\n";

}  // namespace

TEST(Demandenumero, NumbersInUseAreReturnedOthersRefusedInRed) {
  const struct {
    int32_t compte;
    const char* reponse;
    std::optional<int32_t> attendu;
  } cas[] = {
      {0, "0", std::nullopt},   // empty table: even 0 is refused
      {0, "7", std::nullopt},
      {3, "3", std::nullopt},   // the count itself is not in use
      {3, "2", 2},              // the last record
      {3, "0", 0},
      {2000, "600", std::nullopt},  // a count past the table names nothing past it
  };
  // 600 is below the count of 2000 and still refused, so the size of the table limits the number
  // as well as the count does.
  for (const auto& c : cas) {
    ScriptedConsole con({c.reponse});
    con.couleur(GRIS);
    EXPECT_EQ(demandenumero(con, QUESTION, c.compte, LIBELLE), c.attendu) << c.reponse;
    const std::string entete = std::string(QUESTION) + "\n( " + std::to_string(c.compte) +
                               LIBELLE + "\nnumero ? ";
    if (c.attendu) {
      EXPECT_EQ(con.marque(), "{7}" + entete) << c.reponse;
    } else {
      EXPECT_EQ(con.marque(), "{7}" + entete + "{4}" + REFUS + "{7}") << c.reponse;
    }
    EXPECT_EQ(con.couleur_courante(), GRIS);
  }
}

TEST(Demandenumero, ReadsAgainUntilANumber) {
  ScriptedConsole con({"x", "-1", "1"});
  // "x" and "-1" are refused inside the reader, so neither the question nor "numero ? " is printed
  // again.
  EXPECT_EQ(demandenumero(con, QUESTION, 5, LIBELLE), 1);
  const std::string pos = "Le nombre entre doit etre supperieur a zero, merci.\n";
  EXPECT_EQ(con.texte(),
            std::string(QUESTION) + "\n( 5" + LIBELLE + "\nnumero ? " + pos + pos);
}

TEST(Exigenumero, AsksAgainUntilTheNumberNamesARecord) {
  // 3 is the count itself, 600 lies past the table.
  ScriptedConsole con({"3", "x", "600", "2"});
  // After "3" the question returns, but after "x" it does not: the reader has already asked for
  // another line, and takes "600" under the same question.
  EXPECT_EQ(exigenumero(con, "numero du truc ?", 3, "ce truc n existe pas."), 2);
  EXPECT_EQ(con.texte(),
            "numero du truc ?\nce truc n existe pas.\n"
            "numero du truc ?\nLe nombre entre doit etre supperieur a zero, merci.\n"
            "ce truc n existe pas.\n"
            "numero du truc ?\n");
  EXPECT_EQ(con.marque().find('{'), std::string::npos);  // sets no colour

  ScriptedConsole vide({"0", "0"});
  // With a count of 0 no number can fit, so only the end of input leaves the loop, here at the
  // third read.
  EXPECT_THROW(exigenumero(vide, "numero du truc ?", 0, "ce truc n existe pas."), FinDeSaisie);
  EXPECT_EQ(vide.texte(), "numero du truc ?\nce truc n existe pas.\n"
                          "numero du truc ?\nce truc n existe pas.\n"
                          "numero du truc ?\n");
}
