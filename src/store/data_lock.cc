#include "store/data_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

DossierVerrouille::DossierVerrouille(const std::string& chemin, Action a) {
  fd_ = ::open(chemin.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) arret(codesysteme(errno), lieu(a, 0, Etape::OUVRE_DOSSIER));
  int r;
  do {
    r = ::flock(fd_, LOCK_EX | LOCK_NB);
  } while (r != 0 && errno == EINTR);
  if (r != 0) {
    const int err = errno;
    ::close(fd_);
    arret(err == EWOULDBLOCK ? CODE_ACCES : codesysteme(err), lieu(a, 0, Etape::VERROU));
  }
}

DossierVerrouille::~DossierVerrouille() { ::close(fd_); }
