// The pieces of a record display: labels in light grey, values read back
// from the data in light green. Each sets its colour just before itself.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/console.h"

inline void libelle(Console& con, std::string_view texte) {
  con.couleur(GRIS);
  con.ecris(texte);
}

// A text from the data: on a terminal its control characters show, inert.
inline void valeur(Console& con, std::string_view texte) {
  con.couleur(VERT);
  con.ecrisdonnee(texte);
}

inline void valeur(Console& con, int32_t n) {
  con.couleur(VERT);
  con.ecrisnombre(n);
}

// A date as day/month/year, all of it green, slashes included.
inline void valeurdate(Console& con, int32_t jour, int32_t mois, int32_t annee) {
  valeur(con, jour);
  con.ecris("/");
  con.ecrisnombre(mois);
  con.ecris("/");
  con.ecrisnombre(annee);
}

// A value that runs to the end of its line: the line end is green too.
inline void valeurligne(Console& con, std::string_view texte) {
  valeur(con, texte);
  con.finligne();
}

inline void valeurligne(Console& con, int32_t n) {
  valeur(con, n);
  con.finligne();
}
