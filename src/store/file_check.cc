#include "store/file_check.h"

#include <sys/stat.h>

#include <cerrno>

Examen examine(SystemeFichiers& sys, int dossier, const char* nom, bool remplace, Emplacement ou) {
  struct stat st;
  if (const int err = sys.examine(dossier, nom, st); err != 0) {
    if (err == ENOENT) return Examen{false, 0};
    arret(codesysteme(err), ou);
  }
  if (!S_ISREG(st.st_mode)) arret(CODE_PAS_FICHIER, ou);
  if ((st.st_mode & 0222) == 0) arret(CODE_ACCES, ou);
  if (remplace) {
    if (const int err = sys.accede(dossier, nom); err != 0) arret(codesysteme(err), ou);
  }
  return Examen{true, static_cast<mode_t>(st.st_mode & 0777)};
}
