// The remaining seats of a show by seat type letter.
#pragma once

#include <cstdint>

#include "model/categories.h"
#include "model/records.h"

// restea, resteb or restec for the letters a, b and c; nothing for any
// other letter.
inline int32_t* comptereste(spectacle& s, char type) {
  const Categorie* k = categorie_de(type);
  return k ? &(s.*k->reste) : nullptr;
}

// The count itself; 0 for a letter other than a, b or c.
inline int32_t placesrestantes(const spectacle& s, char type) {
  const Categorie* k = categorie_de(type);
  return k ? s.*k->reste : 0;
}
