// Zeroed tables on the heap (they are about 2 MB), as at program start.
#pragma once

#include <memory>

#include "model/tables.h"

inline std::unique_ptr<Tables> tables_vides() { return std::make_unique<Tables>(); }
