#include "outputs/search.h"

#include "base/utf8.h"

namespace {

// U+00C0 to U+00FF, then U+0100 to U+017F: the base letter of each, '*'
// for the two-letter ones, '-' for no letter (× ÷).
constexpr std::string_view LATIN1 =
    "aaaaaa*ceeeeiiiidnooooo-ouuuuy*s"
    "aaaaaa*ceeeeiiiidnooooo-ouuuuy*y";
constexpr std::string_view LATIN_A =
    "aaaaaaccccccccdd"
    "ddeeeeeeeeeegggg"
    "gggghhhhiiiiiiii"
    "ii**jjkkklllllll"
    "lllnnnnnnnnnoooo"
    "oo**rrrrrrssssss"
    "ssttttttuuuuuuuu"
    "uuuuwwyyyzzzzzzs";

// The two-letter forms: Æ æ Þ þ ß Ĳ ĳ Œ œ.
const char* double_lettre(char32_t p) {
  switch (p) {
    case 0xC6: case 0xE6: return "ae";
    case 0xDE: case 0xFE: return "th";
    case 0xDF: return "ss";
    case 0x132: case 0x133: return "ij";
    case 0x152: case 0x153: return "oe";
    default: return nullptr;
  }
}

bool blanc(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

std::string replie(std::string_view t) {
  std::string r;
  r.reserve(t.size());
  for (size_t i = 0; i < t.size();) {
    const CaractereUtf8 c = lis_caractere(t, i);
    if (c.longueur == 0) {  // no UTF-8: the byte as it is
      r += t[i++];
      continue;
    }
    const char32_t p = c.point;
    if (p >= 'A' && p <= 'Z') {
      r += static_cast<char>(p - 'A' + 'a');
    } else if (p >= 0x300 && p <= 0x36F) {
      // a combining accent: left out
    } else if (const char* deux = double_lettre(p)) {
      r += deux;
    } else if (p >= 0xC0 && p <= 0xFF && LATIN1[p - 0xC0] != '-') {
      r += LATIN1[p - 0xC0];
    } else if (p >= 0x100 && p <= 0x17F) {
      r += LATIN_A[p - 0x100];
    } else {
      r.append(t.substr(i, c.longueur));
    }
    i += c.longueur;
  }
  return r;
}

std::vector<std::string> mots_cherches(std::string_view t) {
  std::vector<std::string> mots;
  for (size_t i = 0; i < t.size();) {
    while (i < t.size() && blanc(t[i])) ++i;
    size_t j = i;
    while (j < t.size() && !blanc(t[j])) ++j;
    if (j > i) mots.push_back(replie(t.substr(i, j - i)));
    i = j;
  }
  return mots;
}

bool trouve(const std::vector<std::string>& mots, const std::vector<std::string>& textes) {
  for (const std::string& m : mots) {
    bool la = false;
    for (const std::string& t : textes)
      if (t.find(m) != std::string::npos) {
        la = true;
        break;
      }
    if (!la) return false;
  }
  return true;
}
