// The file-error stop as the operator sees it: "Runtime error <code> at
// 0x<location>", the action's line, an empty line, then what the stop left
// on the error output.
#pragma once

#include "console/console.h"
#include "store/file_error.h"

void affichearret(Console& con, const ArretFichier& arret);
