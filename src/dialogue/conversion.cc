/*
 * Reads the text in one pass, left to right; once the digits start, any other character, even a
 * trailing blank, refuses the whole text.
 */
#include "dialogue/conversion.h"

namespace {

int chiffre(char c, unsigned base) {
  int v = -1;
  if (c >= '0' && c <= '9') v = c - '0';
  else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
  else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
  // A digit too large for the base is refused: '9' after % gives 9, not below 2, hence -1.
  return v >= 0 && static_cast<unsigned>(v) < base ? v : -1;
}

}  // namespace

std::optional<int32_t> convertis(std::string_view texte) {
  size_t i = 0;
  while (i < texte.size() && (texte[i] == ' ' || texte[i] == '\t')) ++i;
  bool negatif = false;
  if (i < texte.size() && (texte[i] == '+' || texte[i] == '-')) {
    negatif = texte[i] == '-';
    ++i;
  }
  unsigned base = 10;
  if (i < texte.size() && texte[i] == '$') {
    base = 16;
    ++i;
  } else if (i < texte.size() && texte[i] == '%') {
    base = 2;
    ++i;
  }
  // Nothing after the prefix: an empty text, a lone "-" or "$".
  if (i == texte.size()) return std::nullopt;

  // Hexadecimal and binary may use all 32 bits; decimal goes one past
  // INT32_MAX so that -2147483648 can be written.
  const uint64_t plafond = base == 10 ? (negatif ? 2147483648u : 2147483647u)
                                      : 0xFFFFFFFFu;
  uint64_t valeur = 0;
  for (; i < texte.size(); ++i) {
    const int v = chiffre(texte[i], base);
    if (v < 0) return std::nullopt;
    valeur = valeur * base + static_cast<unsigned>(v);
    // Tested at each digit, so valeur is at most 0xFFFFFFFF before the next multiplication and
    // cannot overflow 64 bits.
    if (valeur > plafond) return std::nullopt;
  }
  uint32_t motif = static_cast<uint32_t>(valeur);
  // Negated modulo 2^32: "-$FFFFFFFF" gives 1, and 2147483648 keeps its bits, read as INT32_MIN.
  if (negatif) motif = 0u - motif;
  return static_cast<int32_t>(motif);
}
