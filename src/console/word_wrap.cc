/*
 * Fills lines greedily, word by word. Each blank comes out as a blank or a line end and line ends
 * are kept, so the result has as many bytes as the text.
 */
#include "console/word_wrap.h"

namespace {

size_t colonnes(std::string_view s) {
  size_t n = 0;
  for (const char c : s)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

std::string coupe_aux_mots(std::string_view texte, size_t largeur) {
  if (largeur == 0) return std::string(texte);
  std::string r;
  r.reserve(texte.size());
  size_t colonne = 0;
  bool premier = true;  // the first word of the line being filled
  size_t i = 0;
  // At i == size a last empty word is taken, which keeps a trailing blank.
  while (i <= texte.size()) {
    size_t j = i;
    while (j < texte.size() && texte[j] != ' ' && texte[j] != '\n') ++j;
    const std::string_view mot = texte.substr(i, j - i);
    const size_t n = colonnes(mot);
    // With largeur 10 and colonne 5, a word of 4 fits (5 + 1 + 4), one of 5 wraps.
    if (premier) {
      colonne = n;
    } else if (colonne + 1 + n <= largeur) {
      r += ' ';
      colonne += 1 + n;
    } else {
      r += '\n';
      colonne = n;
    }
    r.append(mot);
    premier = false;
    if (j == texte.size()) break;
    if (texte[j] == '\n') {
      r += '\n';
      premier = true;
    }
    i = j + 1;
  }
  return r;
}
