// Works councils: entry (choice 3) and display (choice 4).
#pragma once

#include "console/console.h"
#include "model/tables.h"

// Fills cecour; true when the dialogue completed and the council is to be
// appended.
bool ajoutce(Console& con, Tables& t);
void infoce(Console& con, const Tables& t);
