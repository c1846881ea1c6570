/*
 * Asks one yes or no question per row of scripted answers and checks both the result and the full
 * text. Case and surrounding blanks do not matter, other words are asked again, and the end of
 * input gives FIN.
 */
#include "shell/question.h"

#include <gtest/gtest.h>

#include "support/scripted_console.h"

TEST(CompanionArguments, TakesOuiAndNonAsPeopleTypeThem) {
  const struct {
    std::vector<std::string> lignes;
    Accord attendu;
    int relances;  // how many times the answers taken were recalled
  } cas[] = {
      {{"o"}, Accord::OUI, 0},          {{"O"}, Accord::OUI, 0},
      {{"oui"}, Accord::OUI, 0},        {{"OUI"}, Accord::OUI, 0},
      {{" Oui\t"}, Accord::OUI, 0},     {{"n"}, Accord::NON, 0},
      {{"N"}, Accord::NON, 0},          {{"non"}, Accord::NON, 0},
      {{"NoN "}, Accord::NON, 0},       {{"", "x", "ouais", "o n", "n"}, Accord::NON, 4},
      {{"no", "yes", "oui"}, Accord::OUI, 2}, {{"peut-etre"}, Accord::FIN, 1},
      {{}, Accord::FIN, 0},
  };
  for (const auto& c : cas) {
    ScriptedConsole con(c.lignes);
    EXPECT_EQ(demande(con, "Quitter ? (o/n)"), c.attendu) << c.lignes.size();
    std::string attendu = "Quitter ? (o/n)\n";
    // Each recall prints the answers taken and then the question again: four wrong answers before
    // n give the question five times.
    for (int i = 0; i < c.relances; ++i)
      attendu += std::string(REPONSES_ADMISES) + "\nQuitter ? (o/n)\n";
    EXPECT_EQ(con.texte(), attendu);
  }
}
