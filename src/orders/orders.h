// Orders: entry (choice 5), storing, and display (choice 6).
#pragma once

#include "console/console.h"
#include "model/tables.h"

// Fills commcour; true when the dialogue completed and the order is to be
// stored.
bool ajoutcomm(Console& con, Tables& t);
// Appends the order, lists it under its council, takes its seats off.
void inscrirecomm(Tables& t, commande c);
void infocomm(Console& con, const Tables& t);
