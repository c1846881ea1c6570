/*
 * Walks the text once, one character or one stray byte at a time, and appends it to a new string
 * unchanged, rewritten in printable ASCII, as the replacement sign, or not at all. The tests form
 * a chain in which the first match decides, and one counter follows the marks stacked since the
 * last base character.
 */
#include "base/inert_text.h"

#include "base/utf8.h"

namespace {

bool direction(char32_t p) {
  return p == 0x061C || p == 0x200E || p == 0x200F || (p >= 0x202A && p <= 0x202E) ||
         (p >= 0x2066 && p <= 0x2069);
}

// A C0 control or DEL, as cat -v shows it.
void caret(std::string& r, unsigned char c) {
  r += '^';
  // ESC, 0x1B, plus 0x40 is '[', giving ^[; DEL plus 0x40 would leave ASCII, hence its own sign.
  r += c == 0x7F ? '?' : static_cast<char>(c + 0x40);
}

// "<U+202E>".
void code_point(std::string& r, char32_t p) {
  static constexpr char HEX[] = "0123456789ABCDEF";
  r += "<U+";
  for (int decalage = p > 0xFFFF ? 20 : 12; decalage >= 0; decalage -= 4)
    r += HEX[(p >> decalage) & 0xF];
  r += '>';
}

}  // namespace

std::string inerte(std::string_view texte, const OptionsInerte& o) {
  std::string r;
  r.reserve(texte.size());
  int jointes = 0;  // marks kept since the last base character
  for (size_t i = 0; i < texte.size();) {
    const CaractereUtf8 c = lis_caractere(texte, i);
    if (c.longueur == 0) {
      // Only one byte is consumed, so a valid character starting just after it is still found.
      const auto octet = static_cast<unsigned char>(texte[i++]);
      jointes = 0;
      if (octet >= 0x80 && octet <= 0x9F) {
        r += "M-";
        caret(r, static_cast<unsigned char>(octet - 0x80));
      } else if (o.remplace_non_utf8) {
        r += "\xEF\xBF\xBD";
      } else {
        r += static_cast<char>(octet);
      }
      continue;
    }
    const std::string_view tel_quel = texte.substr(i, c.longueur);
    const char32_t p = c.point;
    i += c.longueur;
    if (p < 0x20 || p == 0x7F) {
      jointes = 0;
      const bool garde = (p == '\t' && o.garde_tabulation) ||
                         ((p == '\r' || p == '\n') && o.garde_fins_de_ligne);
      if (garde)
        r += tel_quel;
      else
        caret(r, static_cast<unsigned char>(p));
    } else if (p >= 0x80 && p <= 0x9F) {
      jointes = 0;
      r += "M-";
      caret(r, static_cast<unsigned char>(p - 0x80));
    } else if (direction(p)) {
      // Dropped without resetting jointes, so the marks on both sides of it count as one pile.
      if (!o.marque_direction) continue;
      jointes = 0;
      code_point(r, p);
    } else if (p == 0x2028 || p == 0x2029) {
      jointes = 0;
      code_point(r, p);
    } else if (largeur_caractere(p) == 0) {
      // Controls have no width either, so this test must come after theirs or they would pass as
      // marks.
      if (++jointes <= o.marques_jointes) r += tel_quel;
    } else {
      jointes = 0;
      r += tel_quel;
    }
  }
  return r;
}
