/*
 * Decodes UTF-8, cuts texts at a byte or column limit and measures their width on a terminal.
 * caractere_utf8 checks only the length and the continuation bytes; lis_caractere adds the ranges
 * of the second byte, and validation and both width functions walk the text with it. Where it
 * gives length 0, validation stops, while the width functions take one byte as one column, so
 * their loops still move forward.
 */
#include "base/utf8.h"

namespace {

bool suite(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

size_t longueur_utf8(unsigned char c) {
  if (c < 0x80) return 1;
  // C0 and C1 could begin only overlong forms, and bytes from F5 up only code points above
  // U+10FFFF, so both fall through to 0.
  if (c >= 0xC2 && c <= 0xDF) return 2;
  if (c >= 0xE0 && c <= 0xEF) return 3;
  if (c >= 0xF0 && c <= 0xF4) return 4;
  return 0;
}

std::optional<CaractereUtf8> caractere_utf8(std::string_view texte, size_t i) {
  // i must be below texte.size(): the byte is read before any check, and the subtraction below
  // would wrap for a larger i.
  const auto c = static_cast<unsigned char>(texte[i]);
  const size_t n = longueur_utf8(c);
  if (n == 0 || n > texte.size() - i) return std::nullopt;
  // The mask keeps the payload bits of the lead byte: five for n = 2, four for 3, three for 4. C3
  // A9 gives 3, then (3 << 6) | 0x29, which is 0xE9.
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
  // This is the first byte to be dropped. Unless it continues a character, the cut already falls
  // between two.
  if (!suite(static_cast<unsigned char>(texte[limite]))) return limite;
  // The lead byte, at most three bytes before the cut.
  for (size_t recul = 1; recul <= 3 && recul <= limite; ++recul) {
    const auto c = static_cast<unsigned char>(texte[limite - recul]);
    if (suite(c)) continue;
    // The lead goes too when its character reaches past the cut; otherwise the bytes at the cut
    // are stray and it stays. With "abc" then E2 82 AC and a limit of 4, recul 1 finds E2, whose
    // length 3 exceeds 1, and the result is 3.
    return longueur_utf8(c) > recul ? limite - recul : limite;
  }
  return limite;
}

CaractereUtf8 lis_caractere(std::string_view texte, size_t i) {
  const std::optional<CaractereUtf8> r = caractere_utf8(texte, i);
  if (!r) return {0, 0};
  if (r->longueur >= 3) {
    // The second byte's range: no overlong form, no surrogate, no code
    // point above U+10FFFF.
    const auto c = static_cast<unsigned char>(texte[i]);
    const auto d = static_cast<unsigned char>(texte[i + 1]);
    if ((c == 0xE0 && d < 0xA0) || (c == 0xED && d > 0x9F) || (c == 0xF0 && d < 0x90) ||
        (c == 0xF4 && d > 0x8F))
      return {0, 0};
  }
  return *r;
}

bool utf8_valide(std::string_view texte) {
  for (size_t i = 0; i < texte.size();) {
    const size_t n = lis_caractere(texte, i).longueur;
    if (n == 0) return false;
    i += n;
  }
  return true;
}

namespace {

struct Plage {
  char32_t de, a;
};

// Combining marks and characters of no width.
constexpr Plage SANS_LARGEUR[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x0610, 0x061A}, {0x064B, 0x065F},
    {0x0E31, 0x0E31}, {0x0E34, 0x0E3A}, {0x0E47, 0x0E4E}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF},
    {0x200B, 0x200F}, {0x202A, 0x202E}, {0x2060, 0x2064}, {0x20D0, 0x20FF}, {0xFE00, 0xFE0F},
    {0xFE20, 0xFE2F}, {0xFEFF, 0xFEFF}, {0xE0100, 0xE01EF},
};

// Wide characters: Hangul jamo, CJK, Hangul syllables, full-width forms,
// emoji.
constexpr Plage LARGES[] = {
    {0x1100, 0x115F},   {0x231A, 0x231B},   {0x2329, 0x232A},   {0x23E9, 0x23EC},
    {0x2E80, 0x303E},   {0x3041, 0x33FF},   {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},
    {0xA000, 0xA4CF},   {0xA960, 0xA97F},   {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},
    {0xFE10, 0xFE19},   {0xFE30, 0xFE6F},   {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},
    {0x1F300, 0x1F64F}, {0x1F680, 0x1F6FF}, {0x1F900, 0x1F9FF}, {0x20000, 0x2FFFD},
    {0x30000, 0x3FFFD},
};

template <size_t N>
bool dans(const Plage (&plages)[N], char32_t p) {
  for (const Plage& r : plages)
    if (p >= r.de && p <= r.a) return true;
  return false;
}

}  // namespace

int largeur_caractere(char32_t p) {
  if (p < 0x20 || (p >= 0x7F && p <= 0x9F)) return 0;
  // Neither table has an entry below U+0300, so plain Latin text skips both scans.
  if (p < 0x300) return 1;
  if (dans(SANS_LARGEUR, p)) return 0;
  return dans(LARGES, p) ? 2 : 1;
}

size_t largeur_affichage(std::string_view texte) {
  size_t colonnes = 0;
  for (size_t i = 0; i < texte.size();) {
    const CaractereUtf8 c = lis_caractere(texte, i);
    colonnes += c.longueur == 0 ? 1 : static_cast<size_t>(largeur_caractere(c.point));
    i += c.longueur == 0 ? 1 : c.longueur;
  }
  return colonnes;
}

size_t coupure_largeur(std::string_view texte, size_t colonnes) {
  size_t pris = 0;
  for (size_t i = 0; i < texte.size();) {
    const CaractereUtf8 c = lis_caractere(texte, i);
    const size_t l = c.longueur == 0 ? 1 : static_cast<size_t>(largeur_caractere(c.point));
    // A character of width 0 passes even when the columns are used up, which keeps marks with
    // their letter: "e", U+0301, "x" cut to one column gives 3 bytes.
    if (pris + l > colonnes) return i;
    pris += l;
    i += c.longueur == 0 ? 1 : c.longueur;
  }
  return texte.size();
}
