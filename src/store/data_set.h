// The data set described once: the six data files in the order of the
// save (the five tables, then the counts), the size and the capacity of
// each one's records, and the names a save uses beside them. Every other
// file takes the names and sizes from here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr int NB_TABLES = 5;
inline constexpr int NB_FICHIERS = NB_TABLES + 1;
// The counts file comes after the five tables (0 to 4): shows, councils,
// orders, invoices, outings. Its counts come in the same order.
inline constexpr int INDEX_NOMBRES = NB_TABLES;

// The name of data file i inside the data directory.
const char* nom_fichier(int i);
// The size of one record of file i; a record of the counts file is one count.
size_t taille_enregistrement(int i);
// How many records file i holds at most; the counts file always holds five.
int32_t capacite(int i);
inline size_t taille_maximale(int i) {
  return taille_enregistrement(i) * static_cast<size_t>(capacite(i));
}
// The counts file's size: five 4-byte counts.
inline const size_t TAILLE_NOMBRES = taille_maximale(INDEX_NOMBRES);

// The name under which a save writes a file before it replaces `nom`.
std::string nom_temporaire(std::string_view nom);

// The commit record of a save (store/commit_record.h), beside the six.
const char* nom_journal();
// The numbers of the files in a stop's location: 0 the directory, 1 to 6
// the data files in the order above, 7 the commit record.
inline constexpr int numero_lieu(int i) { return i + 1; }
inline constexpr int LIEU_JOURNAL = NB_FICHIERS + 1;
