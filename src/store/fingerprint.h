// What tells whether the six data files were changed by someone else: each
// name's device, inode, size and times, as a save or a load left them.
#pragma once

#include <cstdint>

#include "store/save_and_load.h"

struct EmpreinteFichier {
  bool existe = false;
  uint64_t peripherique = 0;
  uint64_t inode = 0;
  int64_t taille = 0;
  int64_t modification = 0;  // nanoseconds since 1970
  int64_t changement = 0;    // nanoseconds since 1970
  bool operator==(const EmpreinteFichier&) const = default;
};

struct Empreinte {
  EmpreinteFichier fichiers[NB_FICHIERS];  // in the order of model/table_description.h
  bool operator==(const Empreinte&) const = default;
};

// The six names as they stand now, looked at through sys; a name that
// cannot be looked at counts as missing. Nothing is opened.
Empreinte empreinte(const Fichiers& f, SystemeFichiers& sys = systeme_reel());
