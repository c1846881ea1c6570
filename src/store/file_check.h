// What stands under a data file's name, checked before a save writes
// anything and before a load opens the file.
#pragma once

#include <sys/types.h>

#include <cstdint>

struct Examen {
  bool existe;
  mode_t droits;  // permission bits, when it exists
};

// Stops with 102 when the name holds something other than a regular file
// (a directory, a link, a device...), with 5 when the file grants write
// access to nobody (a read-only file, even for root) or this process may
// not read and write it. A missing name is no failure here.
Examen examine(int dossier, const char* nom, uint32_t ou);
