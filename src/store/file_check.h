// What stands under a data file's name, checked before a save writes
// anything and before a load opens the file.
#pragma once

#include <sys/types.h>

#include <cstdint>

#include "store/file_error.h"
#include "store/file_system.h"

struct Examen {
  bool existe;
  mode_t droits;  // permission bits, when it exists
};

// Stops with 102 when the name holds something other than a regular file
// (a directory, a link, a device...), with 5 when the file grants write
// access to nobody (a read-only file, even for root). A missing name is no
// failure here. For a save (remplace), also with 5 when this process may
// not read and write the file: the save puts a new file in its place by
// renaming, which the old file's own permissions would not stop. A load
// learns that from opening the file.
Examen examine(SystemeFichiers& sys, int dossier, const char* nom, bool remplace, Emplacement ou);
