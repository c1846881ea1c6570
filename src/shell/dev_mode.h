// The developer view: the five counts under their own names.
#pragma once

#include "console/console.h"
#include "model/tables.h"

void modedev(Console& con, const Tables& t);
