// The data directory, opened and locked for the length of one save or one
// load, so that two running instances never work on the files together.
#pragma once

#include <string>

#include "base/descriptor.h"
#include "store/file_error.h"
#include "store/file_system.h"

class DossierVerrouille {
 public:
  // Opens the directory and takes its exclusive lock without waiting.
  // Stops with 3 when the directory does not exist, 5 when another
  // instance holds the lock or access is denied. Closing the directory
  // (when the object goes) gives the lock back.
  DossierVerrouille(const std::string& chemin, Action a,
                    SystemeFichiers& sys = systeme_reel());

  int fd() const { return dossier_.fd(); }

 private:
  Descripteur dossier_;
};
