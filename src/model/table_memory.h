// The five table files as the save and the load walk them: where each
// table's records lie in memory, and the count that says how many are in
// use.
#pragma once

#include <array>
#include <cstddef>
#include <type_traits>

#include "model/data_set.h"
#include "model/tables.h"

// Table i's records in memory, record 0 first, one after the other with no
// gap; T is Tables or const Tables.
template <class T>
auto debut_table(T& t, int i) {
  using Octet = std::conditional_t<std::is_const_v<T>, const char, char>;
  Octet* const debuts[NB_TABLES] = {
      reinterpret_cast<Octet*>(t.spectacles), reinterpret_cast<Octet*>(t.comites),
      reinterpret_cast<Octet*>(t.commandes), reinterpret_cast<Octet*>(t.factures),
      reinterpret_cast<Octet*>(t.sorties)};
  return debuts[i];
}

template <class T>
auto comptes_de(T& t) {
  return std::array<decltype(&t.finspect), NB_TABLES>{&t.finspect, &t.fince, &t.fincomm,
                                                      &t.finfact, &t.finsort};
}

// A count that a table can hold: 0 to 513 records.
inline bool compte_valide(int32_t n) { return n >= 0 && n <= CAPACITE; }
