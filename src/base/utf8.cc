#include "base/utf8.h"

namespace {

bool suite(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the character that a lead byte begins, 0 for no lead byte.
size_t longueur(unsigned char c) {
  if (c < 0x80) return 1;
  if (c >= 0xC2 && c <= 0xDF) return 2;
  if (c >= 0xE0 && c <= 0xEF) return 3;
  if (c >= 0xF0 && c <= 0xF4) return 4;
  return 0;
}

}  // namespace

size_t coupure_utf8(std::string_view texte, size_t limite) {
  if (texte.size() <= limite) return texte.size();
  if (!suite(static_cast<unsigned char>(texte[limite]))) return limite;
  // The lead byte, at most three bytes before the cut.
  for (size_t recul = 1; recul <= 3 && recul <= limite; ++recul) {
    const auto c = static_cast<unsigned char>(texte[limite - recul]);
    if (suite(c)) continue;
    return longueur(c) > recul ? limite - recul : limite;
  }
  return limite;
}

bool utf8_valide(std::string_view texte) {
  size_t i = 0;
  while (i < texte.size()) {
    const auto c = static_cast<unsigned char>(texte[i]);
    const size_t n = longueur(c);
    if (n == 0 || i + n > texte.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if (!suite(static_cast<unsigned char>(texte[i + k]))) return false;
    if (n >= 3) {
      // The second byte's range: no overlong form, no surrogate, no code
      // point above U+10FFFF.
      const auto d = static_cast<unsigned char>(texte[i + 1]);
      if ((c == 0xE0 && d < 0xA0) || (c == 0xED && d > 0x9F) || (c == 0xF0 && d < 0x90) ||
          (c == 0xF4 && d > 0x8F))
        return false;
    }
    i += n;
  }
  return true;
}
