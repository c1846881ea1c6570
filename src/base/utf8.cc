#include "base/utf8.h"

namespace {

bool suite(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

size_t longueur_utf8(unsigned char c) {
  if (c < 0x80) return 1;
  if (c >= 0xC2 && c <= 0xDF) return 2;
  if (c >= 0xE0 && c <= 0xEF) return 3;
  if (c >= 0xF0 && c <= 0xF4) return 4;
  return 0;
}

std::optional<CaractereUtf8> caractere_utf8(std::string_view texte, size_t i) {
  const auto c = static_cast<unsigned char>(texte[i]);
  const size_t n = longueur_utf8(c);
  if (n == 0 || n > texte.size() - i) return std::nullopt;
  char32_t point = n == 1 ? c : c & (0x7F >> n);
  for (size_t k = 1; k < n; ++k) {
    const auto s = static_cast<unsigned char>(texte[i + k]);
    if (!suite(s)) return std::nullopt;
    point = (point << 6) | (s & 0x3F);
  }
  return CaractereUtf8{point, n};
}

size_t coupure_utf8(std::string_view texte, size_t limite) {
  if (texte.size() <= limite) return texte.size();
  if (!suite(static_cast<unsigned char>(texte[limite]))) return limite;
  // The lead byte, at most three bytes before the cut.
  for (size_t recul = 1; recul <= 3 && recul <= limite; ++recul) {
    const auto c = static_cast<unsigned char>(texte[limite - recul]);
    if (suite(c)) continue;
    return longueur_utf8(c) > recul ? limite - recul : limite;
  }
  return limite;
}

bool utf8_valide(std::string_view texte) {
  size_t i = 0;
  while (i < texte.size()) {
    const auto c = static_cast<unsigned char>(texte[i]);
    const size_t n = longueur_utf8(c);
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
