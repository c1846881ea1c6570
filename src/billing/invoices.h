// Invoices: building (choice 7) and display (choice 8).
#pragma once

#include "console/console.h"
#include "model/tables.h"

// Builds the invoice and appends it itself when it found orders to bill.
void ajoutfact(Console& con, Tables& t);
void infofact(Console& con, const Tables& t);
