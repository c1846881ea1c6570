#include "store/set_bytes.h"

#include <cstring>

#include "model/table_memory.h"

bool tables_des_octets(const int32_t comptes[NB_TABLES], const std::string_view tables[NB_TABLES],
                       Tables& t) {
  for (int i = 0; i < NB_TABLES; ++i)
    if (!compte_valide(comptes[i]) ||
        tables[i].size() != static_cast<size_t>(comptes[i]) * taille_enregistrement(i))
      return false;
  const auto places = comptes_de(t);
  for (int i = 0; i < NB_TABLES; ++i) {
    *places[i] = comptes[i];
    if (!tables[i].empty()) std::memcpy(debut_table(t, i), tables[i].data(), tables[i].size());
  }
  return true;
}
