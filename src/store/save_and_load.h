// The six data files: save (choice 10) and load (choice 11).
#pragma once

#include <functional>
#include <string>

#include "model/table_description.h"
#include "store/file_system.h"
#include "store/history.h"
#include "store/recovery_report.h"
#include "model/tables.h"

// The data directory, relative to the working directory.
inline constexpr const char* DOSSIER_DONNEES = "Informatique/Kelvora/";

// Where the six data files are, named at start-up; nothing is opened.
struct Fichiers {
  std::string dossier;  // ends with '/'
  // The path of data file i (see model/table_description.h).
  std::string chemin(int i) const { return dossier + nom_fichier(i); }
};

// The six data files inside dossier (which ends with '/').
inline Fichiers fichiers_dans(const std::string& dossier) { return Fichiers{dossier}; }

// Both hold the directory's lock throughout, first complete or clear what
// an interrupted save left (store/recovery.h), telling rapport when they
// completed one, print nothing, and throw ArretFichier on the first
// failure, which gives the data directory and what the stop left. sys is
// the file system, which tests replace.
//
// enregistrer writes each table's records 0 to count - 1 as whole images,
// then the five counts; the six files replace the old ones as one set, or
// the old set stays as it was. Nothing in memory changes. A stop says, in
// its reste, whether the save happened (it is then completed at the next
// open) or not. fait, when given, runs at the end of a save that
// completed, while SIGINT, SIGTERM, SIGHUP and SIGQUIT are still held: what
// must follow the new set before a signal may end the program.
//
// The set replaced is kept in the history (store/history.h) before the
// commit point; what became of it is returned, and never stops the save.
// Once complete, the save removes the generations the retention rule no
// longer keeps, and the folders of historique/ without a sound manifest.
Conservation enregistrer(const Tables& t, const Fichiers& f, SystemeFichiers& sys = systeme_reel(),
                         const std::function<void()>& fait = {}, const Rapport& rapport = {});

// Makes generation `generation` of the history the current set: under the
// lock, after the recovery, the generation read and checked against its
// manifest, then saved as enregistrer saves, which keeps the set it
// replaces as a generation of its own; when that set cannot be kept the
// restore stops before its commit point (Etape::HISTORIQUE), so that a
// restore can always be undone. Throws ArretFichier as enregistrer does.
struct Restauration {
  enum Issue {
    FAITE,     // done: conservation says what became of the set replaced
    INCONNUE,  // no such generation
    ABIMEE,    // the generation does not check: nothing was written
  };
  Issue issue;
  Conservation conservation;
};
Restauration restaurer(const std::string& generation, const Fichiers& f,
                       SystemeFichiers& sys = systeme_reel());
// charger replaces the five counts, then each table's records 0 to
// count - 1; a count outside 0 to 513 stops it before anything changes.
// The scratch records and the records from the count on are left alone.
// Its own stops leave nothing to say (Reste::RIEN_A_DIRE): it changes no
// file; its recovery's may.
void charger(Tables& t, const Fichiers& f, SystemeFichiers& sys = systeme_reel(),
             const Rapport& rapport = {});
