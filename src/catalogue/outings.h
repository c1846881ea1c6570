// Outings: entry (choice 12) and display (choice 22).
#pragma once

#include "console/console.h"
#include "model/tables.h"

// Fills sortcour; true when the dialogue completed and the outing is to be
// appended.
bool ajoutsort(Console& con, Tables& t);
void infosort(Console& con, const Tables& t);
