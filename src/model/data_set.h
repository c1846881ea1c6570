// The data set described once: the six data files in the order of the
// save (the five tables, then the counts), the size and the capacity of
// each one's records. Every other file takes the names and sizes from here
// (the names a save uses beside them are in store/save_names.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/records.h"

inline constexpr int NB_TABLES = 5;
inline constexpr int NB_FICHIERS = NB_TABLES + 1;
// The counts file comes after the five tables (0 to 4): shows, councils,
// orders, invoices, outings. Its counts come in the same order.
inline constexpr int INDEX_NOMBRES = NB_TABLES;

namespace jeu_de_donnees {

struct Description {
  const char* nom;
  size_t taille;
  int32_t capacite;
};

inline constexpr Description FICHIERS[NB_FICHIERS] = {
    {"fspectacles.txt", sizeof(spectacle), CAPACITE}, {"fcomites.txt", sizeof(comite), CAPACITE},
    {"fcommandes.txt", sizeof(commande), CAPACITE},   {"ffactures.txt", sizeof(facture), CAPACITE},
    {"fsorties.txt", sizeof(sortie), CAPACITE},       {"nombres.txt", sizeof(int32_t), NB_TABLES},
};

}  // namespace jeu_de_donnees

// The name of data file i inside the data directory.
inline constexpr const char* nom_fichier(int i) { return jeu_de_donnees::FICHIERS[i].nom; }
// The size of one record of file i; a record of the counts file is one count.
inline constexpr size_t taille_enregistrement(int i) { return jeu_de_donnees::FICHIERS[i].taille; }
// How many records file i holds at most; the counts file always holds five.
inline constexpr int32_t capacite(int i) { return jeu_de_donnees::FICHIERS[i].capacite; }
inline constexpr size_t taille_maximale(int i) {
  return taille_enregistrement(i) * static_cast<size_t>(capacite(i));
}
// The counts file's size: five 4-byte counts.
inline constexpr size_t TAILLE_NOMBRES = taille_maximale(INDEX_NOMBRES);
