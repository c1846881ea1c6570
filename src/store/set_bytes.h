// The set as the data files, the save history and the rescue copy hold
// it, as bytes: the five counts, and each table's records 0 to count - 1
// as whole images, one after the other.
#pragma once

#include <cstdint>
#include <string_view>

#include "model/table_description.h"
#include "model/tables.h"

// The memory becomes the set of these counts and these records: its
// counts, then each table's records 0 to count - 1; the records from the
// count on are left as they are. False, and nothing changed, when a count
// is not one that a table can hold or a table's bytes are not exactly
// those of its count.
bool tables_des_octets(const int32_t comptes[NB_TABLES], const std::string_view tables[NB_TABLES],
                       Tables& t);
