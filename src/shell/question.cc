/*
 * Asks a yes or no question until the answer is clear or the input ends, comparing a trimmed,
 * lower-case copy of the line.
 */
#include "shell/question.h"

#include <string>

namespace {

// The answer without its blanks, in lower case (ASCII letters only).
std::string reduite(const std::string& reponse) {
  const size_t debut = reponse.find_first_not_of(" \t");
  // A blank line becomes an empty answer, which matches nothing and repeats the question.
  if (debut == std::string::npos) return "";
  const size_t fin = reponse.find_last_not_of(" \t");
  // For "  Oui ", debut is 2 and fin is 4, so three characters are kept and become "oui".
  std::string r = reponse.substr(debut, fin - debut + 1);
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return r;
}

}  // namespace

Accord demande(Console& con, std::string_view question) {
  std::string reponse;
  for (bool premiere = true;; premiere = false) {
    if (!premiere) con.ligne(REPONSES_ADMISES);
    con.paragraphe(question);
    if (!con.lisligne(reponse)) return Accord::FIN;
    const std::string r = reduite(reponse);
    if (r == "o" || r == "oui") return Accord::OUI;
    if (r == "n" || r == "non") return Accord::NON;
  }
}
