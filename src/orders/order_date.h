// The date rule of a show order: the order must come strictly before the
// show, comparing year, then month, then day as plain numbers.
#pragma once

#include <cstdint>

#include "console/console.h"
#include "model/date.h"

// Writes the trace lines "-dev-1" to "-dev-5" of the comparison and tells
// whether the order date is accepted.
bool avantspectacle(Console& con, date commande, date spectacle);

// True when some order date (day, month and year of 0 or more) comes
// before this show's date; a show dated 0/0/0 can never be ordered.
bool datable(date spectacle);
