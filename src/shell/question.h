// The questions answered by o or n.
#pragma once

#include <string_view>

#include "console/console.h"

enum class Accord { OUI, NON, FIN };

// Prints the question and reads a line: "o" is OUI, "n" is NON, anything
// else asks again; FIN at end of input.
Accord demande(Console& con, std::string_view question);
