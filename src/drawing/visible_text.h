// Text from the data made safe to draw: every control character shown as
// a visible sign, never handed to the layout raw (a line feed would break
// a line, a tab move the text, others draw nothing at all).
#pragma once

#include <string>
#include <string_view>

namespace dessin {

// The text as valid UTF-8 with each control character in caret notation,
// as cat -v shows it and as the program shows stored texts on a terminal:
// a C0 control (tab, CR and LF included) as ^@ to ^_ (ESC ^[, LF ^J), DEL
// as ^?, a C1 control (U+0080 to U+009F) as M-^@ to M-^_. The line and
// paragraph separators U+2028 and U+2029, which a layout would break at,
// and any byte that is no UTF-8 become U+FFFD. Every other character
// stays. (Plain ASCII signs, unlike the Unicode control pictures, are in
// every font.)
std::string texte_visible(std::string_view utf8);

}  // namespace dessin
