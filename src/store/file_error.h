// The file-error stop: a failed file operation ends the program with a
// code, after "Runtime error <code> at 0x<location>".
#pragma once

#include <cstdint>

#include "console/console.h"

struct ArretFichier {
  int code;       // also the exit status
  uint32_t lieu;  // which operation failed
};

// Prints the stop: the "Runtime error" line, a location line, an empty line.
void affichearret(Console& con, const ArretFichier& arret);
