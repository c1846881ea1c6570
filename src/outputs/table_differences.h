// What differs between two sets of tables, record by record and field by
// field, as historique comparer shows it.
#pragma once

#include <string>
#include <vector>

#include "model/tables.h"

// The lines that compare two sets, table by table, record by record:
// records added or gone, then each field changed, its value before and
// after.
std::vector<std::string> differences(const Tables& avant, const Tables& apres);
