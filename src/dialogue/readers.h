// The validated readers. They print no prompt, only their own messages,
// and ask again until a line is acceptable.
#pragma once

#include <cstdint>
#include <string>

#include "console/console.h"

// Thrown by every reader when the console input has ended.
struct FinDeSaisie {};

// The range of numbers that lirenombre accepts besides the exact line "0".
enum class Plage {
  POSITIF = 0,  // 1 and up
  JOUR = 1,     // 1 to 31
  MOIS = 2,     // 1 to 12
  ANNEE = 3,    // 1 to 99
};

// One line of input, cut to limite bytes without splitting a UTF-8
// character.
std::string lireligne(Console& con, size_t limite = LIGNE_MAX);

int32_t lirenombre(Console& con, Plage plage);
// One of the letters a, b, c; prints its reminder before every read.
char lirechoix(Console& con);
// A text of 1 to 255 bytes, as typed.
std::string lirechamp(Console& con);
// Any whole number: the first word of the first line that is not blank.
int32_t lireprix(Console& con);
