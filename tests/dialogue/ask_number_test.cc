#include "dialogue/ask_number.h"

#include <gtest/gtest.h>

#include "support/scripted_console.h"

namespace {

const char QUESTION[] = "quel est le numero du truc ?";
const char LIBELLE[] = " trucs est/sont enregistre(s). )";
const char REFUS[] = " Ce numero n est pas disponible.\n";

}  // namespace

TEST(DemandeNumero, NumbersInUseAreReturnedOthersRefusedInRed) {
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

TEST(DemandeNumero, ReadsAgainUntilANumber) {
  ScriptedConsole con({"x", "-1", "1"});
  EXPECT_EQ(demandenumero(con, QUESTION, 5, LIBELLE), 1);
  const std::string pos = "Le nombre entre doit etre supperieur a zero, merci.\n";
  EXPECT_EQ(con.texte(),
            std::string(QUESTION) + "\n( 5" + LIBELLE + "\nnumero ? " + pos + pos);
}
