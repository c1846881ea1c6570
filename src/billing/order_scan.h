// The scan of the orders for one invoice as choice 7 shows it: the trace
// lines of the billing rule, and the amount the billed orders add up to.
#pragma once

#include "console/console.h"
#include "model/billing_rule.h"
#include "model/tables.h"

// Prints "-dev-1" (its council), "-dev-2" (the month before), "-dev-3"
// (billed) for each order of the invoice's council, as far as it went.
Facturation parcourscommandes(Console& con, const Tables& t, facture f);
