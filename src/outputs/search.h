// The search of lister --cherche: words found in the texts of a record
// whatever their case and their accents.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The text (UTF-8) in the form that the search compares: ASCII letters in
// lower case, the accented Latin letters as their base letter (é as e, Â
// as a, ç as c, œ as oe, ß as ss), combining accents left out; every other
// character, and every byte that is no UTF-8, as it is.
std::string replie(std::string_view utf8);

// The words of the search, split at blanks, each already folded; none for
// a search of blanks alone.
std::vector<std::string> mots_cherches(std::string_view utf8);

// True when every word is found inside one of the texts, all folded (a
// word never runs across two texts). No word: always true.
bool trouve(const std::vector<std::string>& mots, const std::vector<std::string>& textes_replies);
