// The two colours of a record display: labels in light grey, values read
// back from the data in light green. Each sets its colour just before its
// piece.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/console.h"

inline void libelle(Console& con, std::string_view texte) {
  con.couleur(GRIS);
  con.ecris(texte);
}

inline void valeur(Console& con, std::string_view texte) {
  con.couleur(VERT);
  con.ecris(texte);
}

inline void valeur(Console& con, int32_t n) {
  con.couleur(VERT);
  con.ecrisnombre(n);
}
