// What keeps unsaved entries from being lost. On a terminal: the rescue
// copy written after every entry and offered back at the next start, the
// questions before the quit or a load discards entries, and the line that
// says the copy stays at an exit that keeps it. On a terminal or not: a
// save over data files that someone else changed since this session's last
// load or save (or its start) asks first, or is warned about when piped.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "console/console.h"
#include "shell/question.h"
#include "store/save_and_load.h"
#include "store/fingerprint.h"
#include "store/rescue_copy.h"
#include "model/table_description.h"
#include "model/tables.h"

// What a menu choice may discard or overwrite.
enum class Risque { AUCUN, QUITTE, ENREGISTRE, CHARGE };

using Comptes = std::array<int32_t, NB_TABLES>;
Comptes comptes_tables(const Tables& t);

class TravailNonEnregistre {
 public:
  // Piped: no copy and no question. sys: the file system that the data
  // files' identity is taken through.
  explicit TravailNonEnregistre(const Fichiers& f, SystemeFichiers& sys = systeme_reel());
  // On a terminal, with this instance's rescue copy.
  TravailNonEnregistre(const Fichiers& f, Secours secours, SystemeFichiers& sys = systeme_reel());

  // Before the first menu: reports the damaged and the refused copies and
  // offers each whole one in turn until one is taken back, then waits for a
  // key. A copy taken back brings the identity of the data files that its
  // session knew: a save then asks before replacing files changed since.
  // False when the input ended there.
  bool propose(Console& con, Tables& t);
  // After the choice's trace line: whether its action may run.
  Accord accorde(Console& con, Risque r);
  // After an action that completed; avant holds the counts before it. An
  // entry is an action that made a count grow.
  void apres(Console& con, const Tables& t, Risque r, const Comptes& avant);
  // Given to the save as what follows a save that completed, the signals
  // still held: the entries are saved, the copy goes, and an exit by a
  // signal no longer says it stays.
  void enregistre();
  // At an exit that keeps the copy: one line on the error output says so.
  void en_quittant(Console& con) const;

 private:
  // Whether the copy on disk holds the memory; when it does, a signal that
  // ends the program says that the copy stays.
  void a_jour(Console& con, bool oui);
  // The memory is what the data files hold: no copy and nothing to keep.
  void oublie();

  Fichiers fichiers_;
  SystemeFichiers* sys_;
  std::optional<Secours> secours_;
  Empreinte empreinte_;
  bool modifie_ = false;  // entries were made since the last save or load
  bool a_jour_ = false;   // the copy on disk holds the memory
  bool signale_ = false;  // a failed write of the copy was reported
  bool avertir_ = false;  // piped: the save replaces files changed meanwhile
};

// This program's: on a terminal when standard input is one, with the
// copies under the state directory that the environment names.
TravailNonEnregistre travail_du_programme(const Fichiers& f, bool terminal,
                                   SystemeFichiers& sys = systeme_reel());
