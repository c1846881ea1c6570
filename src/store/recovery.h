// The recovery of an interrupted save, run at every open of the data (a
// save, a load), under the lock, before anything is read or written.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "store/commit_record.h"
#include "store/file_error.h"
#include "store/file_system.h"

// With a commit record in the directory, completes its save: each
// temporary that matches the record is renamed over its name (a name
// that already matches is left), the directory is flushed, the record
// removed, and one line says so. Without one, removes the temporaries of
// a save that never reached its commit point. chemin (ending with '/')
// names the directory in the lines for the user. Stops with 108 on a
// record that cannot be read or does not check and with 109 on a file
// that matches neither set, touching nothing; with 102 on a name of the
// save's that holds something other than a regular file, never removing
// it.
void recupere(SystemeFichiers& sys, int dossier, const std::string& chemin, Action a);

// What recupere will do, found by its checks alone, without any change:
// the record that stands and what completing it does with each data file,
// or, without one, the temporaries it removes. Stops as recupere does.
enum class Geste { AUCUN, RENOMME, SUPPRIME };
struct Recuperation {
  std::optional<Journal> journal;
  Geste gestes[NB_FICHIERS] = {};  // with a record: RENOMME, the temporary is the new file
  bool journal_neuf = false;       // with a record: its own temporary still there
  std::vector<std::pair<std::string, int>> restes;  // without: name, location number
};
Recuperation prevoit_recuperation(SystemeFichiers& sys, int dossier, const std::string& chemin,
                                  Action a);

// The lines for the user about what a stop of a save leaves.
inline constexpr const char* AVIS_ANNULE =
    "billetterie : enregistrement annule, les fichiers de donnees sont restes tels qu ils etaient.";
inline constexpr const char* AVIS_INACHEVE =
    "billetterie : enregistrement valide mais inacheve, il sera termine a la prochaine "
    "ouverture des donnees.";
inline constexpr const char* AVIS_TERMINE =
    "billetterie : un enregistrement interrompu a ete termine.";
// A save stopped before it wrote anything: the data directory is missing
// (dossier is its path, ending with '/'), or another instance holds the
// data.
std::string avis_sans_dossier(const std::string& dossier);
inline constexpr const char* AVIS_VERROU =
    "billetterie : enregistrement annule, une autre instance de billetterie ou de "
    "billetterie-donnees enregistre ou lit ces donnees en ce moment ; rien n a ete ecrit.";
// The line that names a path in the way.
std::string avis_obstacle(const std::string& chemin);
