// A date as the dialogues ask it: day, month and two-digit year, each on
// its own question.
#pragma once

#include "console/console.h"
#include "model/date.h"

// "date (jour) ?", "date (mois) ?", "date (annee) ?", each read with its
// kind of lirenombre.
date demandedate(Console& con);
