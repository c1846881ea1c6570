// The six data files read for checking or export, without writing and
// without the load's demand for write access, under the same lock as a
// load. Unlike a load it goes on past a missing or short file, so that a
// check can report them all. A save that waits to be completed is read as
// it will stand once completed, and one line on the error output says so;
// what the recovery of a load would refuse is kept in the result.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "store/save_and_load.h"
#include "model/table_memory.h"
#include "store/file_system.h"
#include "model/tables.h"

// What stands under one data file's name.
struct EtatFichier {
  std::string nom;            // the name inside the data directory
  std::string chemin;         // the path as given
  std::string lu_sous;        // the name read: nom, or the new file of a save that waits
  bool existe = false;
  bool ordinaire = false;     // a regular file (a link is not one)
  bool lecture_seule = false; // no write bit in its mode: a load refuses it
  int64_t taille = 0;         // bytes, for a regular file
};

// What the program's open refuses before it reads anything, touching
// nothing: a name of the save's that is no regular file, a commit record
// that does not check, a data file that matches neither set.
struct Refus {
  int code;            // the file-error code of the load's stop
  std::string nom;     // the name inside the data directory
  std::string chemin;  // the path as given
};

struct JeuLu {
  // Set when a load stops before reading; the files are then read under
  // their own names.
  std::optional<Refus> refus;

  // Records read, in their tables; each count is the one read from
  // nombres.txt when the table could be read, 0 otherwise.
  std::unique_ptr<Tables> t;
  // In the order of the store: the five table files, then nombres.txt.
  EtatFichier fichiers[NB_FICHIERS];
  bool comptes_lus = false;      // nombres.txt read whole
  int32_t comptes[NB_TABLES] = {};  // as read
  bool lue[NB_TABLES] = {};      // the table's records are in t

  // The count of table i is read and lies in 0 to CAPACITE.
  bool compte_connu(int i) const { return comptes_lus && compte_valide(comptes[i]); }
  const EtatFichier& nombres() const { return fichiers[NB_TABLES]; }
};

// Reads the set through sys (which tests replace). Throws EchecDonnees
// when the directory cannot be opened or locked, or a file cannot be
// examined, opened or read (a code of the file-error stop); a missing,
// irregular or short file, or a refusal of the recovery, is not a failure
// here but shows in the result. A file's state is what its descriptor
// tells once opened: a FIFO put under a name after it was examined is no
// regular file, and is never waited on.
JeuLu lisjeu(const Fichiers& f, SystemeFichiers& sys = systeme_reel());

// What keeps a load from reading a file or a count, as the load would
// stop on it: its code and the reason. Write access is not asked for.
struct Defaut {
  int code;
  std::string detail;
};
// i: 0 to 4 a table file, 5 nombres.txt.
std::optional<Defaut> defaut_fichier(const JeuLu& j, int i);
std::optional<Defaut> defaut_compte(const JeuLu& j, int i);

// Throws EchecDonnees for the first thing on which a load would stop, in
// the load's order: what its recovery refuses, nombres.txt, the counts,
// the table files.
void exige_lisible(const JeuLu& j);

// The size in bytes of the records that table i's count says it holds.
int64_t taille_attendue(const JeuLu& j, int i);

// The name of each table's count, in the store's order.
inline constexpr auto NOMS_COMPTES = [] {
  std::array<const char*, NB_TABLES> noms{};
  for (int i = 0; i < NB_TABLES; ++i) noms[i] = table_decrite(i).nom_compte;
  return noms;
}();
