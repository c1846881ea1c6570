/*
 * Turns numbers and wrapped paragraphs into ecris calls.
 */
#include "console/console.h"

#include <charconv>

#include "console/word_wrap.h"

void Console::ecrisnombre(int32_t n) {
  // At most 11 characters are needed, as for -2147483648.
  char chiffres[16];
  auto [fin, ec] = std::to_chars(chiffres, chiffres + sizeof chiffres, n);
  (void)ec;
  ecris(std::string_view(chiffres, static_cast<size_t>(fin - chiffres)));
}

void Console::paragraphe(std::string_view texte) { ligne(coupe_aux_mots(texte, largeur())); }
