#include "store/new_file_set.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "store/whole_io.h"

namespace {

// The signals that end the program at the terminal, held back while it
// lives; the mask from before comes back after, and with it any signal
// that came meanwhile.
class SignauxRetenus {
 public:
  SignauxRetenus() {
    sigset_t retenus;
    sigemptyset(&retenus);
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&retenus, sig);
    pthread_sigmask(SIG_BLOCK, &retenus, &avant_);
  }
  ~SignauxRetenus() { pthread_sigmask(SIG_SETMASK, &avant_, nullptr); }
  SignauxRetenus(const SignauxRetenus&) = delete;
  SignauxRetenus& operator=(const SignauxRetenus&) = delete;

 private:
  sigset_t avant_;
};

// The code for a link to an old file that could not be made: a directory
// under the name cannot be replaced by a file, as its rename would say.
int code_lien(int dossier, const std::string& nom, int err) {
  struct stat st;
  if (err == EPERM && ::fstatat(dossier, nom.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
      S_ISDIR(st.st_mode))
    return CODE_PAS_FICHIER;
  return codesysteme(err);
}

// Copies a file to a new name, flushed: the backup on a file system that
// has no hard links. 0, or the errno of the failure.
int copie(int dossier, const std::string& de, const std::string& vers) {
  struct stat st;
  std::vector<char> octets;
  {
    const Descripteur source(::openat(dossier, de.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!source) return errno;
    if (::fstat(source.fd(), &st) != 0) return errno;
    octets.resize(static_cast<size_t>(st.st_size));
    const int err = litout(source.fd(), octets.data(), octets.size());
    if (err == FIN_PREMATUREE) return EIO;  // shrunk under us
    if (err != 0) return err;
  }
  Descripteur cible(::openat(dossier, vers.c_str(),
                             O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, st.st_mode & 0777));
  if (!cible) return errno;
  int err = ecristout(cible.fd(), octets.data(), octets.size());
  if (err == 0 && ::fsync(cible.fd()) != 0) err = errno;
  if (const int e = cible.ferme(); e != 0 && err == 0) err = e;
  if (err != 0) ::unlinkat(dossier, vers.c_str(), 0);
  return err;
}

// The errors by which a file system says it makes no hard links.
bool sans_liens(int err) {
  return err == EPERM || err == EOPNOTSUPP || err == EMLINK || err == EXDEV;
}

}  // namespace

NouveauJeu::~NouveauJeu() {
  for (const Fichier& f : fichiers_) {
    if (f.temporaire_la) ::unlinkat(dossier_, f.temporaire.c_str(), 0);
  }
}

void NouveauJeu::ajoute(const std::string& nom, int fichier, const void* octets, size_t n,
                        int droits) {
  const std::string temporaire = nom_temporaire(nom);
  // A temporary left by an instance that was killed is ours to replace;
  // it is removed first so that the new one is a file of our own.
  if (::unlinkat(dossier_, temporaire.c_str(), 0) != 0 && errno != ENOENT)
    arret(codesysteme(errno), lieu(action_, fichier, Etape::CREE));
  Descripteur d(::openat(dossier_, temporaire.c_str(),
                         O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
  if (!d) arret(codesysteme(errno), lieu(action_, fichier, Etape::CREE));
  const int fd = d.fd();
  fichiers_.push_back(
      Fichier{nom, temporaire, nom + SUFFIXE_ANCIEN, fichier, std::move(d), true, false, false});

  if (droits >= 0 && ::fchmod(fd, static_cast<mode_t>(droits)) != 0)
    arret(codesysteme(errno), lieu(action_, fichier, Etape::CREE));
  if (const int err = ecristout(fd, octets, n); err != 0)
    arret(codesysteme(err), lieu(action_, fichier, Etape::ECRIT));
}

void NouveauJeu::remplace() {
  // Flushed once all are written, so that the disk sees them together.
  for (Fichier& f : fichiers_) {
    if (::fsync(f.fd.fd()) != 0)
      arret(codesysteme(errno), lieu(action_, f.numero, Etape::SYNCHRONISE));
    if (const int err = f.fd.ferme(); err != 0)
      arret(codesysteme(err), lieu(action_, f.numero, Etape::FERME));
  }

  const SignauxRetenus retenus;
  // A way back for every old file, on disk before the first rename. A
  // backup left by an instance that was killed is replaced.
  for (Fichier& f : fichiers_) {
    if (::unlinkat(dossier_, f.ancien.c_str(), 0) != 0 && errno != ENOENT)
      defait(codesysteme(errno), lieu(action_, f.numero, Etape::SECOURS));
    if (lie_(dossier_, f.nom.c_str(), dossier_, f.ancien.c_str(), 0) == 0) {
      f.secours_la = true;
      continue;
    }
    const int err = errno;
    if (err == ENOENT) continue;  // a missing name has nothing to keep
    if (code_lien(dossier_, f.nom, err) == CODE_PAS_FICHIER || !sans_liens(err))
      defait(code_lien(dossier_, f.nom, err), lieu(action_, f.numero, Etape::SECOURS));
    if (const int e = copie(dossier_, f.nom, f.ancien); e != 0)
      defait(codesysteme(e), lieu(action_, f.numero, Etape::SECOURS));
    f.secours_la = true;
  }
  if (::fsync(dossier_) != 0) defait(codesysteme(errno), lieu(action_, 0, Etape::SECOURS));

  for (Fichier& f : fichiers_) {
    if (renomme_(dossier_, f.temporaire.c_str(), dossier_, f.nom.c_str()) != 0)
      defait(codesysteme(errno), lieu(action_, f.numero, Etape::RENOMME));
    f.temporaire_la = false;
    f.nouveau_la = true;
  }

  // The new set is whole: the old files go.
  for (Fichier& f : fichiers_)
    if (f.secours_la && ::unlinkat(dossier_, f.ancien.c_str(), 0) == 0) f.secours_la = false;
  if (::fsync(dossier_) != 0) arret(codesysteme(errno), lieu(action_, 0, Etape::SYNCHRONISE_DOSSIER));
}

void NouveauJeu::defait(int code, Lieu ou) {
  // Latest first, in the reverse order of the renames.
  for (auto f = fichiers_.rbegin(); f != fichiers_.rend(); ++f) {
    if (f->nouveau_la) {
      // The old file back under its name; a name that held nothing before
      // holds nothing again. When that fails the backup stays, the only
      // way back left.
      const bool remis =
          f->secours_la ? renomme_(dossier_, f->ancien.c_str(), dossier_, f->nom.c_str()) == 0
                   : ::unlinkat(dossier_, f->nom.c_str(), 0) == 0;
      if (remis) f->nouveau_la = f->secours_la = false;
      continue;
    }
    if (f->temporaire_la && ::unlinkat(dossier_, f->temporaire.c_str(), 0) == 0)
      f->temporaire_la = false;
    // Still the same file as the name's: its second name goes.
    if (f->secours_la && ::unlinkat(dossier_, f->ancien.c_str(), 0) == 0) f->secours_la = false;
  }
  ::fsync(dossier_);
  arret(code, ou);
}
