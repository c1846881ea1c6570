#include "console/control_chars.h"

#include "base/utf8.h"

namespace {

// The length of the UTF-8 character of two bytes or more that starts at i,
// or 0 when none starts there.
size_t caractere(std::string_view t, size_t i) {
  const std::optional<CaractereUtf8> c = caractere_utf8(t, i);
  return c && c->longueur > 1 ? c->longueur : 0;
}

void caret(std::string& r, unsigned char c) {
  r += '^';
  r += c == 0x7F ? '?' : static_cast<char>(c + 0x40);
}

}  // namespace

std::string visible(std::string_view texte) {
  std::string r;
  r.reserve(texte.size());
  for (size_t i = 0; i < texte.size();) {
    const auto c = static_cast<unsigned char>(texte[i]);
    if ((c < 0x20 && c != '\t') || c == 0x7F) {
      caret(r, c);
      ++i;
      continue;
    }
    if (c < 0x80) {
      r += static_cast<char>(c);
      ++i;
      continue;
    }
    const size_t n = caractere(texte, i);
    // U+0080 to U+009F: C2 then the control's own byte.
    if (n == 2 && c == 0xC2 && static_cast<unsigned char>(texte[i + 1]) <= 0x9F) {
      r += "M-";
      caret(r, static_cast<unsigned char>(texte[i + 1] - 0x80));
      i += 2;
      continue;
    }
    if (n > 0) {
      r.append(texte.substr(i, n));
      i += n;
      continue;
    }
    // A byte outside any character: a C1 control in an 8-bit terminal.
    if (c <= 0x9F) {
      r += "M-";
      caret(r, static_cast<unsigned char>(c - 0x80));
    } else {
      r += static_cast<char>(c);
    }
    ++i;
  }
  return r;
}
