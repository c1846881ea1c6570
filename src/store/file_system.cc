/*
 * Carries out the interface with direct Linux calls and reports each failure as an errno value.
 * Most operations take an open directory's descriptor and a name, so they keep working in that
 * directory even if its path is renamed meanwhile. Files opened here are handed over in a
 * Descripteur, while whole reads and writes go through litout and ecristout. The single object has
 * no state of its own.
 */
#include "store/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <memory>
#include <string_view>

#include "base/whole_io.h"

namespace {

// Must be given the call's result directly: errno means something only after a failure, and a
// later call may change it.
int resultat(int r) { return r == 0 ? 0 : errno; }

class SystemeReel final : public SystemeFichiers {
 public:
  int ouvre_dossier(const std::string& chemin, Descripteur& d) override {
    d = Descripteur(::open(chemin.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return d ? 0 : errno;
  }
  int verrouille(int fd) override {
    int r;
    do {
      // A signal may interrupt the call, which is then repeated; a lock held elsewhere gives
      // EWOULDBLOCK and ends the loop.
      r = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (r != 0 && errno == EINTR);
    return resultat(r);
  }
  int examine(int dossier, const char* nom, struct stat& st) override {
    return resultat(::fstatat(dossier, nom, &st, AT_SYMLINK_NOFOLLOW));
  }
  int accede(int dossier, const char* nom) override {
    // AT_EACCESS tests the effective user and group, the ones an open is judged by, where the
    // default would test the real ones.
    return resultat(::faccessat(dossier, nom, R_OK | W_OK, AT_EACCESS));
  }
  int ouvre(int dossier, const char* nom, int drapeaux, mode_t droits, Descripteur& d) override {
    // With O_NOFOLLOW a link as the last component fails with ELOOP, which codesysteme turns into
    // 102.
    d = Descripteur(::openat(dossier, nom, drapeaux | O_NOFOLLOW | O_CLOEXEC, droits));
    return d ? 0 : errno;
  }
  int examine_ouvert(int fd, struct stat& st) override { return resultat(::fstat(fd, &st)); }
  int rend_bloquant(int fd) override {
    // F_SETFL replaces the whole set of status flags, so the current ones are read first and only
    // O_NONBLOCK is taken out.
    const int drapeaux = ::fcntl(fd, F_GETFL);
    if (drapeaux < 0) return errno;
    return resultat(::fcntl(fd, F_SETFL, drapeaux & ~O_NONBLOCK));
  }
  IssueLecture lit(int fd, void* dest, size_t n) override { return litout(fd, dest, n); }
  int ecrit(int fd, const void* src, size_t n) override { return ecristout(fd, src, n); }
  int change_droits(int fd, mode_t droits) override { return resultat(::fchmod(fd, droits)); }
  int change_proprietaire(int fd, uid_t proprietaire, gid_t groupe) override {
    return resultat(::fchown(fd, proprietaire, groupe));
  }
  int lance_ecriture(int fd) override {
    // Offset 0 with length 0 means the whole file, up to its end.
    return resultat(::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE));
  }
  int synchronise(int fd) override { return resultat(::fsync(fd)); }
  int ferme(Descripteur& d) override { return d.ferme(); }
  int renomme(int dossier, const char* de, const char* vers) override {
    return resultat(::renameat(dossier, de, dossier, vers));
  }
  int supprime(int dossier, const char* nom) override {
    return resultat(::unlinkat(dossier, nom, 0));
  }
  int cree_dossier(int dossier, const char* nom, mode_t droits) override {
    return resultat(::mkdirat(dossier, nom, droits));
  }
  int liste(int dossier, std::vector<std::string>& noms) override {
    // A descriptor of the listing's own, read from the start.
    Descripteur copie(::dup(dossier));
    if (!copie) return errno;
    // fdopendir takes the descriptor over only when it succeeds; until then copie still owns it.
    // The duplicate shares its read position with dossier, hence the rewind.
    const std::unique_ptr<DIR, int (*)(DIR*)> liste(::fdopendir(copie.fd()), ::closedir);
    if (!liste) return errno;
    copie.libere();  // the listing owns it now
    ::rewinddir(liste.get());
    noms.clear();
    while (const dirent* e = ::readdir(liste.get())) {
      const std::string_view nom = e->d_name;
      if (nom != "." && nom != "..") noms.emplace_back(nom);
    }
    return 0;
  }
  int lie(int dossier_de, const char* de, int dossier_vers, const char* vers) override {
    return resultat(::linkat(dossier_de, de, dossier_vers, vers, 0));
  }
  int supprime_dossier(int dossier, const char* nom) override {
    // A folder that still holds a name is refused, which efface_generation relies on.
    return resultat(::unlinkat(dossier, nom, AT_REMOVEDIR));
  }
  int64_t horloge() override { return static_cast<int64_t>(::time(nullptr)); }
};

}  // namespace

SystemeFichiers& systeme_reel() {
  static SystemeReel systeme;
  return systeme;
}
