// Control characters made visible: a text from the data shown on a
// terminal can neither move the cursor, nor set a title, nor make the
// terminal answer.
#pragma once

#include <string>
#include <string_view>

// The text with each control character in caret notation, as cat -v shows
// it: a C0 control (tab excepted) as ^@ to ^_, DEL as ^?, a C1 control
// (U+0080 to U+009F, or a byte 0x80 to 0x9F outside any UTF-8 character)
// as M-^@ to M-^_. Every other byte stays.
std::string visible(std::string_view texte);
