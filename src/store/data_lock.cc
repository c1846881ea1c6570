#include "store/data_lock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>

DossierVerrouille::DossierVerrouille(const std::string& chemin, Action a)
    : dossier_(::open(chemin.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  if (!dossier_) arret(codesysteme(errno), lieu(a, 0, Etape::OUVRE_DOSSIER));
  int r;
  do {
    r = ::flock(dossier_.fd(), LOCK_EX | LOCK_NB);
  } while (r != 0 && errno == EINTR);
  if (r != 0)
    arret(errno == EWOULDBLOCK ? CODE_ACCES : codesysteme(errno), lieu(a, 0, Etape::VERROU));
}
