// The menu loop as a piped session runs it, for tests and fuzz targets:
// each call with a TravailNonEnregistre of its own, without a terminal (no rescue
// copy, no question).
#pragma once

#include <cstdint>

#include "console/console.h"
#include "model/tables.h"
#include "shell/main_loop.h"
#include "shell/unsaved_work.h"
#include "store/save_and_load.h"

// One menu choice (see shell/main_loop.h).
inline void execute(Console& con, Tables& t, const Fichiers& f, int32_t choix) {
  TravailNonEnregistre w(f);
  execute(con, t, f, w, choix);
}

// The menu loop; returns the exit status.
inline int boucle(Console& con, Tables& t, const Fichiers& f) {
  TravailNonEnregistre w(f);
  return boucle(con, t, f, w);
}

// Start-up, then the loop.
inline int demarre(Console& con, Tables& t, const Fichiers& f) {
  TravailNonEnregistre w(f);
  return demarre(con, t, f, w);
}
