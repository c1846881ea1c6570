// The questions answered by yes or no.
#pragma once

#include <string_view>

#include "console/console.h"

enum class Accord { OUI, NON, FIN };

// Prints the question and reads a line: "o" or "oui" is OUI, "n" or "non"
// is NON, in any case and between any blanks; anything else says which
// answers it takes and asks again. FIN at end of input.
Accord demande(Console& con, std::string_view question);

// The line printed before the question is asked again.
inline constexpr const char* REPONSES_ADMISES = "Repondez par o (oui) ou n (non).";
