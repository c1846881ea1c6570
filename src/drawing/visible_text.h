// Text from the data made safe to draw: every control character shown as
// a visible sign, never handed to the layout raw (a line feed would break
// a line, a tab move the text, others draw nothing at all).
#pragma once

#include <string>
#include <string_view>

namespace dessin {

// The text as valid UTF-8 with each control character replaced by the
// sign the Unicode control pictures give it: U+0000 to U+001F as U+2400 to
// U+241F (ESC shows as ␛, LF as ␊), DEL as ␡; the line and paragraph
// separators U+2028 and U+2029 as ␤; a C1 control (U+0080 to U+009F) and
// any byte that is no UTF-8 as U+FFFD. Every other character stays.
std::string texte_visible(std::string_view utf8);

}  // namespace dessin
