// Text from the data made safe to draw: every control character shown as
// a visible sign, never handed to the layout raw (a line feed would break
// a line, a tab move the text, others draw nothing at all).
#pragma once

#include <string>
#include <string_view>

namespace dessin {

// The text inert as a document shows it (INERTE_DOCUMENT): valid UTF-8,
// each control character in caret notation (tab, CR and LF included), the
// line and paragraph separators and the direction controls by their code
// point, as <U+2028>, any byte that is no UTF-8 as U+FFFD.
std::string texte_visible(std::string_view utf8);

}  // namespace dessin
