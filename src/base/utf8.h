// UTF-8 in the texts that the program keeps: the characters, where a cut
// may fall, whether a text is valid, and the columns it takes.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

// The length of the character that a lead byte begins (1 for ASCII), 0 for
// a byte that begins none.
size_t longueur_utf8(unsigned char premier);

struct CaractereUtf8 {
  char32_t point;   // the code point
  size_t longueur;  // in bytes
};

// The character that starts at byte i of texte: its lead byte and all its
// continuation bytes, whatever their value. Nothing when no whole
// character starts there (a continuation byte, a byte that leads none, a
// character cut short). What a text holds is kept as it is with it.
std::optional<CaractereUtf8> caractere_utf8(std::string_view texte, size_t i);

// The length of texte cut to at most limite bytes without splitting a
// UTF-8 character: a character that the cut would split is dropped whole.
// Bytes that are no UTF-8 are cut where they fall.
size_t coupure_utf8(std::string_view texte, size_t limite);

// True when texte is valid UTF-8: no stray or missing continuation byte, no
// overlong form, no surrogate, nothing above U+10FFFF.
bool utf8_valide(std::string_view texte);

// The character that starts at byte i of texte as utf8_valide accepts it:
// caractere_utf8, and a length of 0 when no valid character starts there
// (also an overlong form, a surrogate, a code point above U+10FFFF).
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
