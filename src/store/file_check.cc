#include "store/file_check.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "store/file_error.h"

Examen examine(int dossier, const char* nom, bool remplace, Lieu ou) {
  struct stat st;
  if (::fstatat(dossier, nom, &st, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno == ENOENT) return Examen{false, 0};
    arret(codesysteme(errno), ou);
  }
  if (!S_ISREG(st.st_mode)) arret(CODE_PAS_FICHIER, ou);
  if ((st.st_mode & 0222) == 0) arret(CODE_ACCES, ou);
  if (remplace && ::faccessat(dossier, nom, R_OK | W_OK, AT_EACCESS) != 0)
    arret(codesysteme(errno), ou);
  return Examen{true, static_cast<mode_t>(st.st_mode & 0777)};
}
