/*
 * Moves text into and out of length-prefixed fields without a terminating zero.
 */
#include "model/records.h"

#include <cstring>

#include "base/utf8.h"

void ecriretexte(texte& champ, std::string_view valeur) {
  const size_t n = coupure_utf8(valeur, sizeof champ.car);
  champ.longueur = static_cast<uint8_t>(n);
  if (n > 0) std::memcpy(champ.car, valeur.data(), n);
}

std::string_view lecturetexte(const texte& champ) {
  // The view points into champ, which must outlive it.
  return std::string_view(champ.car, champ.longueur);
}
