// Shows: entry (choice 1) and display (choice 2).
#pragma once

#include "console/console.h"
#include "model/tables.h"

// Fills spectcour; true when the dialogue completed and the show is to be
// appended.
bool ajoutspect(Console& con, Tables& t);
void infospect(Console& con, const Tables& t);
