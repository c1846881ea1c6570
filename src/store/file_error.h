// The file-error stop: a failed file operation ends the program with a
// code, after "Runtime error <code> at 0x<location>".
#pragma once

#include <cstdint>
#include <string>

#include "base/exit_status.h"


// The codes of the stop; each is also the exit status.
inline constexpr int CODE_ABSENT = 2;          // a file to load does not exist
inline constexpr int CODE_DOSSIER = 3;         // the data directory does not exist
inline constexpr int CODE_ACCES = 5;           // access denied, read-only file, lock held
inline constexpr int CODE_COURT = 100;         // a file ends before what must be read
inline constexpr int CODE_COMPTE = 101;        // a count outside 0 to 513
inline constexpr int CODE_PAS_FICHIER = 102;   // a data name that is not a regular file
inline constexpr int CODE_DISQUE_PLEIN = 103;  // no space left (disk or quota)
inline constexpr int CODE_TROP_GRAND = 104;    // the file size limit is reached
inline constexpr int CODE_PROTEGE = 105;       // the file system is mounted read-only
inline constexpr int CODE_MATERIEL = 106;      // an input/output error of the device
inline constexpr int CODE_SYSTEME = 107;       // any other failure of the system
inline constexpr int CODE_JOURNAL = 108;       // a commit record that cannot be read or does not check
inline constexpr int CODE_DISCORDANT = 109;    // a data file that matches neither set of a commit record
// The code for a failed system call, from its errno. A missing name on the
// way is the missing directory; a missing file to load is told by the loader.
int codesysteme(int err);

// Where a stop happened: the action, the file and the step, so that every
// failing operation has a location of its own.
enum class Action : uint8_t { ENREGISTRE = 0x0A, CHARGE = 0x0B };
enum class Etape : uint8_t {
  OUVRE_DOSSIER = 0x01,
  VERROU = 0x02,
  EXAMEN = 0x03,
  OUVRE = 0x04,
  LIT = 0x05,
  COMPTES = 0x06,
  CREE = 0x07,
  ECRIT = 0x08,
  SYNCHRONISE = 0x09,
  FERME = 0x0A,
  RENOMME = 0x0B,
  SYNCHRONISE_DOSSIER = 0x0C,  // file 7: the flush that commits a save
  JOURNAL = 0x0D,              // checked against the commit record
  NETTOIE = 0x0E,              // a temporary of a save that did not happen removed
  SUPPRIME_JOURNAL = 0x0F,     // the commit record removed, the save complete
  HISTORIQUE = 0x10,           // the set replaced kept in the history (a restore's)
};
struct Emplacement {
  Action action;
  int fichier;  // numero_emplacement in store/save_names.h
  Etape etape;
  bool operator==(const Emplacement&) const = default;
};
inline constexpr Emplacement emplacement(Action a, int fichier, Etape e) { return Emplacement{a, fichier, e}; }
// The location as the stop prints it: 0x0040AFEE, A the action, F the
// file, EE the step.
inline constexpr uint32_t adresse(Emplacement l) {
  return 0x00400000u | (static_cast<uint32_t>(l.action) << 12) |
         (static_cast<uint32_t>(l.fichier) << 8) | static_cast<uint32_t>(l.etape);
}

// What a stop leaves of the data, as far as the user is to be told: each
// value is one line of the program's, or none.
enum class Reste : uint8_t {
  RIEN_A_DIRE,                // a load's stop (a load changes no file), or one outside the data
  RIEN_ECRIT_SANS_DOSSIER,    // a save: the data directory does not exist
  RIEN_ECRIT_VERROU,          // a save: another instance holds the data's lock
  ANNULE,                     // a save stopped before its commit point: the old set stands
  INACHEVE,                   // a save past its commit point: the next open completes it
  RIEN_TOUCHE_JOURNAL_ABIME,  // the commit record cannot be read or does not check (108)
  RIEN_TOUCHE_DISCORDANT,     // a data file matches neither set of the record (109)
};

// The stop: what failed where, and the facts its user lines are made of.
// The code is also the exit status.
struct ArretFichier {
  int code;
  Emplacement ou;
  // The data directory (ending with '/'), given by the save or the load
  // that stopped; empty for a stop outside the data.
  std::string dossier;
  // The name inside the directory of the file that the stop is about,
  // when the store knows it: the one in the way (obstacle), the commit
  // record (108), the data file that matches neither set (109), the file
  // that a step on it or on its temporary failed for; empty for the
  // directory itself.
  std::string nom;
  // nom is not a regular file and stands where the store needs a file
  // (102): it is never removed.
  bool obstacle = false;
  Reste reste = Reste::RIEN_A_DIRE;
};

// Throws the stop, about the file nom when given.
[[noreturn]] void arret(int code, Emplacement ou, const std::string& nom = {});
// Throws the stop for a name that is not a regular file (102).
[[noreturn]] void arret_obstacle(Emplacement ou, const std::string& nom);
