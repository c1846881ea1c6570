// UTF-8 in the texts that the program keeps: the characters, where a cut
// may fall, and whether a text is valid.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

// The length of the character that a lead byte begins (1 for ASCII), 0 for
// a byte that begins none.
size_t longueur_utf8(unsigned char premier);

struct CaractereUtf8 {
  char32_t point;  // the code point
  size_t longueur;  // in bytes
};

// The character that starts at byte i of texte: its lead byte and all its
// continuation bytes. Nothing when no whole character starts there (a
// continuation byte, a byte that leads none, a character cut short).
std::optional<CaractereUtf8> caractere_utf8(std::string_view texte, size_t i);

// The length of texte cut to at most limite bytes without splitting a
// UTF-8 character: a character that the cut would split is dropped whole.
// Bytes that are no UTF-8 are cut where they fall.
size_t coupure_utf8(std::string_view texte, size_t limite);

// True when texte is valid UTF-8: no stray or missing continuation byte, no
// overlong form, no surrogate, nothing above U+10FFFF.
bool utf8_valide(std::string_view texte);
