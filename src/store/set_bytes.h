// The set as the data files, the save history and the rescue copy hold
// it, as bytes: the five counts, and each table's records 0 to count - 1
// as whole images, one after the other.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "model/table_description.h"
#include "model/table_memory.h"
#include "model/tables.h"

// The memory becomes the set of these counts: the counts first, then each
// table's records 0 to count - 1, which lis(i, place, n) puts at place,
// straight into table i, as its n bytes of whole images. The records from
// the count on are left as they are. False, and nothing changed, when a
// count is not one that a table can hold.
template <class Lecture>
bool remplit_tables(const int32_t comptes[NB_TABLES], Tables& t, Lecture&& lis) {
  for (int i = 0; i < NB_TABLES; ++i)
    if (!compte_valide(comptes[i])) return false;
  const auto places = comptes_de(t);
  for (int i = 0; i < NB_TABLES; ++i) *places[i] = comptes[i];
  for (int i = 0; i < NB_TABLES; ++i)
    lis(i, debut_table(t, i), static_cast<size_t>(comptes[i]) * taille_enregistrement(i));
  return true;
}

// The same from bytes in memory, tables[i] being table i's: false, and
// nothing changed, also when a table's bytes are not exactly those of its
// count.
bool tables_des_octets(const int32_t comptes[NB_TABLES], const std::string_view tables[NB_TABLES],
                       Tables& t);
