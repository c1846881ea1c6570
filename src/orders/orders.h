// Orders: entry (choice 5) and display (choice 6); the model stores them
// (inscrirecomm).
#pragma once

#include "console/console.h"
#include "model/tables.h"

// Fills commcour; true when the dialogue completed and the order is to be
// stored.
bool ajoutcomm(Console& con, Tables& t);
void infocomm(Console& con, const Tables& t);
