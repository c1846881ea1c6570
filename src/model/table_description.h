// The data set described once: the six data files in the order of the
// save (the five tables, then the counts), and for each table where its
// records and its count lie in memory, the size of one record and the
// words the texts name it by. Every other file takes the names, sizes and
// order from here (the names a save uses beside them are in
// store/save_names.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "model/records.h"
#include "model/tables.h"

inline constexpr int NB_TABLES = 5;
inline constexpr int NB_FICHIERS = NB_TABLES + 1;
// The five tables (0 to 4) in the order of their files and of their counts
// in the counts file, which comes after them.
inline constexpr int INDEX_SPECTACLES = 0;
inline constexpr int INDEX_COMITES = 1;
inline constexpr int INDEX_COMMANDES = 2;
inline constexpr int INDEX_FACTURES = 3;
inline constexpr int INDEX_SORTIES = 4;
inline constexpr int INDEX_NOMBRES = NB_TABLES;

namespace jeu_de_donnees {

struct Table {
  const char* fichier;         // its data file
  size_t taille;               // one record's bytes, in memory and in the file
  size_t debut;                // where record 0 lies inside Tables
  int32_t Tables::*compte;     // how many records are in use
  const char* nom_compte;      // the count's name: the developer view, the checks
  const char* pluriel;         // the rescue offer's "spectacles 2, ..."
  const char* enregistrement;  // one record in the checks' findings: "spectacle 3 : ..."
  const char* bilan;           // the check's summary: "2 spectacle(s), ..."
  const char* csv;             // its file of the export
};

inline constexpr Table TABLES[NB_TABLES] = {
    {"fspectacles.txt", sizeof(spectacle), offsetof(Tables, spectacles), &Tables::finspect,
     "finspect", "spectacles", "spectacle", "spectacle(s)", "spectacles.csv"},
    {"fcomites.txt", sizeof(comite), offsetof(Tables, comites), &Tables::fince, "fince",
     "comites", "comite", "comite(s)", "comites.csv"},
    {"fcommandes.txt", sizeof(commande), offsetof(Tables, commandes), &Tables::fincomm,
     "fincomm", "commandes", "commande", "commande(s)", "commandes.csv"},
    {"ffactures.txt", sizeof(facture), offsetof(Tables, factures), &Tables::finfact, "finfact",
     "factures", "facture", "facture(s)", "factures.csv"},
    {"fsorties.txt", sizeof(sortie), offsetof(Tables, sorties), &Tables::finsort, "finsort",
     "sorties", "sortie", "sortie(s)", "sorties.csv"},
};

// The counts file: one 4-byte count per table.
inline constexpr const char* FICHIER_NOMBRES = "nombres.txt";

}  // namespace jeu_de_donnees

// Table i (0 to 4) as described above.
inline constexpr const jeu_de_donnees::Table& table_decrite(int i) {
  return jeu_de_donnees::TABLES[i];
}

// The name of data file i inside the data directory.
inline constexpr const char* nom_fichier(int i) {
  return i < NB_TABLES ? table_decrite(i).fichier : jeu_de_donnees::FICHIER_NOMBRES;
}
// The size of one record of file i; a record of the counts file is one count.
inline constexpr size_t taille_enregistrement(int i) {
  return i < NB_TABLES ? table_decrite(i).taille : sizeof(int32_t);
}
// How many records file i holds at most; the counts file always holds five.
inline constexpr int32_t capacite(int i) { return i < NB_TABLES ? CAPACITE : NB_TABLES; }
inline constexpr size_t taille_maximale(int i) {
  return taille_enregistrement(i) * static_cast<size_t>(capacite(i));
}
// The counts file's size: five 4-byte counts.
inline constexpr size_t TAILLE_NOMBRES = taille_maximale(INDEX_NOMBRES);
