// What stands under a data file's name, checked before a save writes
// anything and before a load opens the file; and the open of a file of the
// data directory, checked on what it opened.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>

#include "base/descriptor.h"
#include "store/file_error.h"
#include "store/file_system.h"

struct EtatNom {
  bool existe;
  // When it exists:
  mode_t droits;  // permission bits
  uid_t proprietaire;
  gid_t groupe;
};

// Stops with 102 when the name holds something other than a regular file
// (a directory, a link, a device...), with 5 when the file grants write
// access to nobody (a read-only file, even for root). A missing name is no
// failure here. For a save (remplace), also with 5 when this process may
// not read and write the file, or when the file belongs to another user
// and this process is not root's: the save puts a new file in its place by
// renaming, which the old file's own permissions would not stop, and only
// root can give the new file back to another owner. A load learns that
// from opening the file.
EtatNom controle_nom(SystemeFichiers& sys, int dossier, const char* nom, bool remplace, Emplacement ou);

// What ouvre_ordinaire did: opened a regular file, failed with an errno,
// or opened something else under the name.
struct Ouverture {
  int err = 0;                 // errno of the failure, 0 otherwise
  bool pas_ordinaire = false;  // opened, but no regular file: the descriptor is closed
  bool reussie() const { return err == 0 && !pas_ordinaire; }
};

// Opens a data file, the commit record or a temporary file: never through
// a link, and without waiting (O_NONBLOCK), so that a FIFO or a device put
// under the name after it was examined is seen rather than waited on. st
// is then what the descriptor holds, and a regular file has O_NONBLOCK
// cleared.
Ouverture ouvre_ordinaire(SystemeFichiers& sys, int dossier, const char* nom, int drapeaux,
                          mode_t droits, Descripteur& d, struct stat& st);
