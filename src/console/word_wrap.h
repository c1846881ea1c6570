// Lines broken between words, so that a terminal never cuts a word in two
// at its right margin.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The text with the blank where a line would pass largeur columns turned
// into a line end. A word longer than a line stays whole; a line end in
// the text starts a new line; largeur 0 leaves the text as it is. A column
// is a UTF-8 character (a byte that does not continue one).
std::string coupe_aux_mots(std::string_view texte, size_t largeur);
