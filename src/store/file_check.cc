/*
 * Refuses names that do not hold a regular file, first by examining the name, then by examining
 * the descriptor that an open returned, since the name can change in between.
 */
#include "store/file_check.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

EtatNom controle_nom(SystemeFichiers& sys, int dossier, const char* nom, bool remplace, Emplacement ou) {
  struct stat st;
  if (const int err = sys.examine(dossier, nom, st); err != 0) {
    if (err == ENOENT) return EtatNom{false, 0, 0, 0};
    arret(codesysteme(err), ou, nom);
  }
  if (!S_ISREG(st.st_mode)) arret(CODE_PAS_FICHIER, ou, nom);
  // Mode 0444 has no write bit and stops here, for root too.
  if ((st.st_mode & 0222) == 0) arret(CODE_ACCES, ou, nom);
  if (remplace) {
    if (st.st_uid != geteuid() && geteuid() != 0) arret(CODE_ACCES, ou, nom);
    if (const int err = sys.accede(dossier, nom); err != 0) arret(codesysteme(err), ou, nom);
  }
  return EtatNom{true, static_cast<mode_t>(st.st_mode & 0777), st.st_uid, st.st_gid};
}

Ouverture ouvre_ordinaire(SystemeFichiers& sys, int dossier, const char* nom, int drapeaux,
                          mode_t droits, Descripteur& d, struct stat& st) {
  // A terminal put there never becomes the program's own.
  if (const int err = sys.ouvre(dossier, nom, drapeaux | O_NONBLOCK | O_NOCTTY, droits, d);
      err != 0)
    return Ouverture{err, false};
  if (const int err = sys.examine_ouvert(d.fd(), st); err != 0) return Ouverture{err, false};
  if (!S_ISREG(st.st_mode)) {
    // Drops the descriptor, so that the caller is not left holding something other than a regular
    // file.
    d = Descripteur();
    return Ouverture{0, true};
  }
  // When this last step fails, d stays open and the caller gets the errno.
  return Ouverture{sys.rend_bloquant(d.fd()), false};
}
