// The recovery of an interrupted save, run at every open of the data (a
// save, a load), under the lock, before anything is read or written.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "store/commit_record.h"
#include "store/file_error.h"
#include "store/file_system.h"
#include "store/recovery_report.h"

// With a commit record in the directory, completes its save: each
// temporary that matches the record is renamed over its name (a name
// that already matches is left), the directory is flushed, the record
// removed, and rapport told. Without one, removes the temporaries of a
// save that never reached its commit point. Stops with 108 on a record
// that cannot be read or does not check and with 109 on a file that
// matches neither set, touching nothing; with 102 on a name of the save's
// that holds something other than a regular file, never removing it.
// Any stop other than 108 and 109 once a sound record stands leaves its
// save to complete (Reste::INACHEVE).
void recupere(SystemeFichiers& sys, int dossier, Action a, const Rapport& rapport);

// What recupere will do, found by its checks alone, without any change:
// the record that stands and what completing it does with each data file,
// or, without one, the temporaries it removes. Stops as recupere does.
enum class Geste { AUCUN, RENOMME, SUPPRIME };
// A temporary of a save: its name, the file it stands for (which a stop
// on it names) and that file's location number.
struct Temporaire {
  std::string nom;
  std::string fichier;
  int numero;
};
struct Recuperation {
  std::optional<Journal> journal;
  Geste gestes[NB_FICHIERS] = {};  // with a record: RENOMME, the temporary is the new file
  bool journal_neuf = false;       // with a record: its own temporary still there
  std::vector<Temporaire> restes;  // without: the temporaries it removes
};
Recuperation prevoit_recuperation(SystemeFichiers& sys, int dossier, Action a);
