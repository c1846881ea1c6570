/*
 * Checks every table's count and length before remplit_tables changes the first count or record.
 */
#include "store/set_bytes.h"

#include <cstring>

bool tables_des_octets(const int32_t comptes[NB_TABLES], const std::string_view tables[NB_TABLES],
                       Tables& t) {
  for (int i = 0; i < NB_TABLES; ++i)
    if (!compte_valide(comptes[i]) ||
        tables[i].size() != static_cast<size_t>(comptes[i]) * taille_enregistrement(i))
      return false;
  return remplit_tables(comptes, t, [&](int i, char* place, size_t n) {
    // With count 0 the view's data() may be null, which memcpy forbids even for zero bytes.
    if (n != 0) std::memcpy(place, tables[i].data(), n);
  });
}
