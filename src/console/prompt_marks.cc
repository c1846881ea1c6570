/*
 * Copies a prompt in one pass, bracketing its escape sequences for the line editor.
 */
#include "console/line_editor.h"

std::string invite_marquee(const std::string& texte) {
  std::string r;
  for (size_t i = 0; i < texte.size(); ++i) {
    const char c = texte[i];
    if (c == NON_IMPRIME) continue;
    if (c != '\x1b') {
      r += c;
      continue;
    }
    size_t fin = i + 1;  // the sequence's last byte
    if (fin < texte.size() && texte[fin] == '[') {
      ++fin;
      while (fin < texte.size() && !(texte[fin] >= 0x40 && texte[fin] <= 0x7e)) ++fin;
    }
    r += NON_IMPRIME;
    // A sequence cut short leaves fin at texte.size(); append then stops at the text's end.
    r.append(texte, i, fin + 1 - i);
    r += NON_IMPRIME;
    i = fin;
  }
  return r;
}
