#include "store/new_file_set.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "store/whole_io.h"

NouveauJeu::~NouveauJeu() {
  for (const Fichier& f : fichiers_) {
    if (f.fd >= 0) ::close(f.fd);
    if (!f.renomme) ::unlinkat(dossier_, f.temporaire.c_str(), 0);
  }
}

void NouveauJeu::ajoute(const std::string& nom, int fichier, const void* octets, size_t n,
                        int droits) {
  const std::string temporaire = nom + SUFFIXE_TEMPORAIRE;
  // A temporary left by an instance that was killed is ours to replace;
  // it is removed first so that the new one is a file of our own.
  if (::unlinkat(dossier_, temporaire.c_str(), 0) != 0 && errno != ENOENT)
    arret(codesysteme(errno), lieu(action_, fichier, Etape::CREE));
  const int fd = ::openat(dossier_, temporaire.c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) arret(codesysteme(errno), lieu(action_, fichier, Etape::CREE));
  fichiers_.push_back(Fichier{nom, temporaire, fichier, fd, false});

  if (droits >= 0 && ::fchmod(fd, static_cast<mode_t>(droits)) != 0)
    arret(codesysteme(errno), lieu(action_, fichier, Etape::CREE));
  if (const int err = ecristout(fd, octets, n); err != 0)
    arret(codesysteme(err), lieu(action_, fichier, Etape::ECRIT));
}

void NouveauJeu::remplace() {
  // Flushed once all are written, so that the disk sees them together.
  for (Fichier& f : fichiers_) {
    if (::fsync(f.fd) != 0) arret(codesysteme(errno), lieu(action_, f.numero, Etape::VIDE));
    const int fd = f.fd;
    f.fd = -1;
    if (::close(fd) != 0) arret(codesysteme(errno), lieu(action_, f.numero, Etape::FERME));
  }
  for (Fichier& f : fichiers_) {
    if (::renameat(dossier_, f.temporaire.c_str(), dossier_, f.nom.c_str()) != 0)
      arret(codesysteme(errno), lieu(action_, f.numero, Etape::RENOMME));
    f.renomme = true;
  }
  if (::fsync(dossier_) != 0) arret(codesysteme(errno), lieu(action_, 0, Etape::VIDE_DOSSIER));
}
