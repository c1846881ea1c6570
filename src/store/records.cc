/*
 * Stores and reads counted text, cutting what exceeds the field.
 */
#include "store/records.h"

#include <algorithm>
#include <cstring>

void ecriretexte(texte& champ, std::string_view valeur) {
  const size_t n = std::min<size_t>(valeur.size(), sizeof champ.car);
  champ.longueur = static_cast<uint8_t>(n);
  if (n > 0) std::memcpy(champ.car, valeur.data(), n);
}

// The view points into champ, which must outlive it.
std::string_view lecturetexte(const texte& champ) {
  return std::string_view(champ.car, champ.longueur);
}
