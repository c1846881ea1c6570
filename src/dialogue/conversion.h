// Text to 32-bit number: blanks, a sign, $ for hexadecimal or % for binary,
// then digits up to the end of the text.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

std::optional<int32_t> convertis(std::string_view texte);
