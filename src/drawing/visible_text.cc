/*
 * Rebuilds a text character by character: caractere_valide finds the length, point decodes it, and
 * the code point decides whether the bytes are copied, spelled in caret notation or replaced. A
 * byte that starts no valid character costs one step, so the walk always advances and picks up
 * again at the next valid character.
 */
#include "drawing/visible_text.h"

#include <cstdint>

#include "base/utf8.h"

namespace dessin {

namespace {

// U+FFFD, for example, becomes the three bytes EF BF BD.
void ajoute_point(std::string& r, char32_t c) {
  if (c < 0x80) {
    r += static_cast<char>(c);
  } else if (c < 0x800) {
    r += static_cast<char>(0xC0 | (c >> 6));
    r += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    r += static_cast<char>(0xE0 | (c >> 12));
    r += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    r += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    r += static_cast<char>(0xF0 | (c >> 18));
    r += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    r += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    r += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The length of the valid UTF-8 character at i, 0 when none starts there.
size_t caractere_valide(std::string_view t, size_t i) {
  // Shortest first, so that a match is one character and not several.
  for (size_t n = 1; n <= 4 && i + n <= t.size(); ++n)
    if (utf8_valide(t.substr(i, n))) return n;
  return 0;
}

// Needs the 1 to 4 bytes that caractere_valide accepted; it checks nothing itself. C3 A9 gives (3
// << 6) | 0x29, which is 0xE9.
char32_t point(std::string_view c) {
  const auto o = [&](size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(c[k])); };
  switch (c.size()) {
    case 1: return o(0);
    case 2: return ((o(0) & 0x1F) << 6) | (o(1) & 0x3F);
    case 3: return ((o(0) & 0x0F) << 12) | ((o(1) & 0x3F) << 6) | (o(2) & 0x3F);
    default:
      return ((o(0) & 0x07) << 18) | ((o(1) & 0x3F) << 12) | ((o(2) & 0x3F) << 6) | (o(3) & 0x3F);
  }
}

}  // namespace

std::string texte_visible(std::string_view utf8) {
  std::string r;
  r.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    const size_t n = caractere_valide(utf8, i);
    if (n == 0) {
      ajoute_point(r, 0xFFFD);
      ++i;
      continue;
    }
    const char32_t c = point(utf8.substr(i, n));
    if (c < 0x20 || c == 0x7F) {
      r += '^';
      r += static_cast<char>(c == 0x7F ? '?' : c + 0x40);
    } else if (c >= 0x80 && c <= 0x9F) {
      r += "M-^";
      // U+0085 gives 0x45, so it shows as M-^E.
      r += static_cast<char>(c - 0x80 + 0x40);
    } else if (c == 0x2028 || c == 0x2029) {
      ajoute_point(r, 0xFFFD);
    } else {
      r.append(utf8.substr(i, n));
    }
    i += n;
  }
  return r;
}

}  // namespace dessin
