// The five tables as the save, the load and the rescue copy walk them:
// where each table's records lie in memory, and the count that says how
// many are in use, both from the description in model/table_description.h.
#pragma once

#include <array>
#include <cstddef>
#include <type_traits>

#include "model/table_description.h"
#include "model/tables.h"

// Table i's records in memory, record 0 first, one after the other with no
// gap; T is Tables or const Tables.
template <class T>
auto debut_table(T& t, int i) {
  using Octet = std::conditional_t<std::is_const_v<T>, const char, char>;
  return reinterpret_cast<Octet*>(&t) + table_decrite(i).debut;
}

// The five counts, in the order of the tables.
template <class T>
auto comptes_de(T& t) {
  std::array<decltype(&t.finspect), NB_TABLES> comptes;
  for (int i = 0; i < NB_TABLES; ++i) comptes[i] = &(t.*table_decrite(i).compte);
  return comptes;
}

// Every count 0, as at the start: the tables hold no record.
inline void comptes_a_zero(Tables& t) {
  for (const jeu_de_donnees::Table& d : jeu_de_donnees::TABLES) t.*d.compte = 0;
}

// A count that a table can hold: 0 to CAPACITE (513) records.
inline bool compte_valide(int32_t n) { return n >= 0 && n <= CAPACITE; }
