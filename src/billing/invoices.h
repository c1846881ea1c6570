// Invoices: building (choice 7) and display (choice 8).
#pragma once

#include "console/console.h"
#include "model/tables.h"

// Fills factcour; true when it found orders to bill, with an amount that
// holds in 32 bits, and said so with the amount: the invoice is then to be
// appended.
bool ajoutfact(Console& con, Tables& t);
void infofact(Console& con, const Tables& t);
