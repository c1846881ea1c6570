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
