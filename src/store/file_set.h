// The five table files as the save and the load walk them: the order of
// the files, where each table's records lie in memory, their size, and
// the count that says how many are in use.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <type_traits>

#include "store/data_files.h"
#include "store/tables.h"

inline constexpr int NB_TABLES = 5;
// The counts file comes after the tables, in the stop's location too.
inline constexpr int FICHIER_NOMBRES = NB_TABLES + 1;
// nombres.txt: five 4-byte counts.
inline constexpr size_t TAILLE_NOMBRES = NB_TABLES * sizeof(int32_t);

template <class T>  // Tables or const Tables
struct FichierTable {
  using Octet = std::conditional_t<std::is_const_v<T>, const char, char>;
  const std::string* chemin;
  Octet* debut;  // record 0; the records follow one another with no gap
  size_t taille;
};

// The tables in file order: shows, councils, orders, invoices, outings.
// The counts in nombres.txt come in the same order.
template <class T>
std::array<FichierTable<T>, NB_TABLES> tables_de(T& t, const Fichiers& f) {
  using Octet = typename FichierTable<T>::Octet;
  return {{
      {&f.spectacles, reinterpret_cast<Octet*>(t.spectacles), sizeof(spectacle)},
      {&f.comites, reinterpret_cast<Octet*>(t.comites), sizeof(comite)},
      {&f.commandes, reinterpret_cast<Octet*>(t.commandes), sizeof(commande)},
      {&f.factures, reinterpret_cast<Octet*>(t.factures), sizeof(facture)},
      {&f.sorties, reinterpret_cast<Octet*>(t.sorties), sizeof(sortie)},
  }};
}

template <class T>
auto comptes_de(T& t) {
  return std::array<decltype(&t.finspect), NB_TABLES>{&t.finspect, &t.fince, &t.fincomm,
                                                      &t.finfact, &t.finsort};
}

// A count that a table can hold: 0 to 513 records.
inline bool compte_valide(int32_t n) { return n >= 0 && n <= CAPACITE; }

// The file's name inside the data directory.
inline std::string feuille(const std::string& chemin) {
  const size_t barre = chemin.rfind('/');
  return barre == std::string::npos ? chemin : chemin.substr(barre + 1);
}
