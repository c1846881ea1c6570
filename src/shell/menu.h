// The main menu.
#pragma once

#include "console/console.h"

// Clears the screen and prints the 17 menu lines; ends in light grey.
void affmenu(Console& con);
