// UTF-8 in the texts that the program keeps: where a cut may fall, and
// whether a text is valid.
#pragma once

#include <cstddef>
#include <string_view>

// The length of texte cut to at most limite bytes without splitting a
// UTF-8 character: a character that the cut would split is dropped whole.
// Bytes that are no UTF-8 are cut where they fall.
size_t coupure_utf8(std::string_view texte, size_t limite);

// True when texte is valid UTF-8: no stray or missing continuation byte, no
// overlong form, no surrogate, nothing above U+10FFFF.
bool utf8_valide(std::string_view texte);

// The character that starts at byte i of texte: its code point and its
// length in bytes, as utf8_valide accepts it; a length of 0 when no valid
// character starts there (a stray byte, a missing continuation, an
// overlong form, a surrogate, a code point above U+10FFFF).
struct CaractereUtf8 {
  char32_t point;
  size_t longueur;
};
CaractereUtf8 lis_caractere(std::string_view texte, size_t i);

// The columns that a terminal gives the code point: 0 for controls,
// combining marks and zero-width characters, 2 for the wide characters of
// East Asian scripts and emoji, 1 for every other one.
int largeur_caractere(char32_t point);

// The columns of the whole text on a terminal; a byte that starts no
// valid character counts as one column, as the replacement sign it shows.
size_t largeur_affichage(std::string_view texte);

// The length in bytes of the longest start of texte that takes at most
// colonnes columns, never splitting a character (nor a character from the
// combining marks that follow it).
size_t coupure_largeur(std::string_view texte, size_t colonnes);
