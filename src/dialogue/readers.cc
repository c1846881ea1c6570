#include "dialogue/readers.h"

#include "dialogue/conversion.h"
#include "base/utf8.h"

namespace {

const char POSITIF_MSG[] = "Le nombre entre doit etre supperieur a zero, merci.";
const char PRIX_MSG[] = "Veuillez entrer un nombre entier, svp.";
// How much of a line the price reader looks through for its entry, which
// may come after any number of blanks.
constexpr size_t LIGNE_PRIX_MAX = 1 << 16;

bool blanc(char c) { return c == ' ' || c == '\t'; }

}  // namespace

// The longest UTF-8 character after its first byte: what the cut must see
// beyond its limit to know whether a character crosses it.
constexpr size_t SUITE_UTF8_MAX = 3;

std::string lireligne(Console& con, size_t limite) {
  std::string ligne;
  if (!con.lisligne(ligne, limite + SUITE_UTF8_MAX)) throw FinDeSaisie{};
  ligne.resize(coupure_utf8(ligne, limite));
  return ligne;
}

int32_t lirenombre(Console& con, Plage plage) {
  struct Borne {
    int32_t maximum;
    const char* message;
  };
  static const Borne bornes[] = {
      {0, nullptr},
      {31, "Veuillez entrer un entier inferieur ou egal a 31, svp."},
      {12, "Veuillez entrer un entier inferieur ou egal a 12, svp."},
      {99, "Veuillez entrer un entier inferieur ou egal a 99, svp."},
  };
  for (;;) {
    const std::string ligne = lireligne(con);
    if (ligne == "0") return 0;
    int32_t valeur = convertis(ligne).value_or(0);
    const Borne& borne = bornes[static_cast<int>(plage)];
    if (borne.message != nullptr && valeur > borne.maximum) {
      con.ligne(borne.message);
      valeur = 0;
    }
    if (valeur > 0) return valeur;
    con.ligne(POSITIF_MSG);
  }
}

char lirechoix(Console& con) {
  for (;;) {
    con.ligne("merci d entrer a, b ou c.");
    const std::string ligne = lireligne(con);
    if (ligne == "a" || ligne == "b" || ligne == "c") return ligne[0];
  }
}

std::string lirechamp(Console& con) {
  for (;;) {
    std::string ligne = lireligne(con);
    if (!ligne.empty()) return ligne;
    con.ligne("merci de renseigner ce champs, c est obligatoire");
  }
}

int32_t lireprix(Console& con) {
  for (;;) {
    // The blanks before the entry do not count against its 255 bytes.
    const std::string ligne = lireligne(con, LIGNE_PRIX_MAX);
    size_t debut = 0;
    while (debut < ligne.size() && blanc(ligne[debut])) ++debut;
    if (debut == ligne.size()) continue;  // nothing yet: wait for the next line
    size_t fin = debut;
    while (fin < ligne.size() && fin - debut < LIGNE_MAX && !blanc(ligne[fin])) ++fin;
    if (auto prix = convertis(std::string_view(ligne).substr(debut, fin - debut)))
      return *prix;
    con.ligne(PRIX_MSG);
  }
}
