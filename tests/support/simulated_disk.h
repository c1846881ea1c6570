// An in-memory file tree behind the store's file-system seam, for storage
// tests that make the N-th operation fail, crash the "process" there, or
// cut the power and drop what no flush has made durable.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "store/file_system.h"
#include "store/recovery_report.h"

// Thrown at the crash point: the process stops there, and every later
// operation does nothing.
struct Plantage {};

struct Entree {
  std::string octets;
  mode_t droits = 0644;
  bool dossier = false;  // a folder under the name (its names are entries of their own)
  bool operator==(const Entree&) const = default;
};
// What the tree holds, by path from its root ("a", "a/b"): every folder
// and every file. Every one is the running user's.
using Etat = std::map<std::string, Entree>;
// The state but the save history's folder (store/history.h) and all
// under it.
Etat sans_historique(const Etat& e);

// The root of the tree is the directory that ouvre_dossier opens, whatever
// the path: the data directory of a save, / of the rescue copy's folder. A
// name under AT_FDCWD is a path from the root. Locks: a directory's is
// granted unless verrou_tenu; a file's is held by its open until closed.
class DisqueSimule final : public SystemeFichiers {
 public:
  // The folders that a path of depart holds are made when not given.
  explicit DisqueSimule(const Etat& depart = {});

  // The n-th operation (from 1) fails with err and does nothing.
  void echoue_a(int n, int err) { echec_ = n, erreur_ = err; }
  // The n-th operation does not happen: it throws Plantage.
  void plante_a(int n) { plantage_ = n; }
  // Another instance holds the lock.
  bool verrou_tenu = false;
  // Called with each operation's trace line before it is done.
  std::function<void(const std::string&)> espion;

  int operations() const { return compte_; }
  // One line an operation, as "renomme a b", in order.
  const std::vector<std::string>& trace() const { return trace_; }
  // A reporter for a save or a load on this disk, and the events it was
  // told, in order.
  Rapport rapport() {
    return [this](Annonce e) { annonces_.push_back(e); };
  }
  const std::vector<Annonce>& annonces() const { return annonces_; }

  // The tree as the running process sees it.
  Etat etat() const;
  // The states a power cut may leave now: the durable state with every
  // operation since its flush applied but one (for each one), and with
  // none of them applied. Each state once.
  std::vector<Etat> coupures() const;

  int ouvre_dossier(const std::string& chemin, Descripteur& d) override;
  int verrouille(int fd) override;
  int examine(int dossier, const char* nom, struct stat& st) override;
  int accede(int dossier, const char* nom) override;
  int ouvre(int dossier, const char* nom, int drapeaux, mode_t droits, Descripteur& d) override;
  int examine_ouvert(int fd, struct stat& st) override;
  int rend_bloquant(int fd) override;
  IssueLecture lit(int fd, void* dest, size_t n) override;
  int ecrit(int fd, const void* src, size_t n) override;
  int change_droits(int fd, mode_t droits) override;
  // Every file is the running user's: a change of owner only counts.
  int change_proprietaire(int fd, uid_t proprietaire, gid_t groupe) override;
  int lance_ecriture(int fd) override;
  int synchronise(int fd) override;
  int ferme(Descripteur& d) override;
  int renomme(int dossier, const char* de, const char* vers) override;
  int supprime(int dossier, const char* nom) override;
  int cree_dossier(int dossier, const char* nom, mode_t droits) override;
  int liste(int dossier, std::vector<std::string>& noms) override;
  int lie(int dossier_de, const char* de, int dossier_vers, const char* vers) override;
  int supprime_dossier(int dossier, const char* nom) override;
  // Not an operation: it is never counted, never fails.
  int64_t horloge() override { return heure; }

  // The clock's time, seconds since 1970 (2030-02-14 17:42:05 UTC).
  int64_t heure = 1897321325;
  // When given, called with each operation's trace line before it is
  // done: a non-zero errno fails it (a file system that refuses links, a
  // disk that fills up).
  std::function<int(const std::string&)> refuse;

 private:
  struct Inode;
  using Noms = std::map<std::string, std::shared_ptr<Inode>>;
  struct Inode {
    std::string octets;
    std::string durables;  // as last flushed
    mode_t droits;
    bool dossier;
    uint64_t numero;  // its inode number
    Noms noms;            // a folder's, as the process sees them
    Noms noms_durables;   // a folder's, as last flushed
  };
  // An operation not yet durable: a name's in a folder (until the folder
  // is flushed) or a file's data (until the file is).
  struct Attente {
    enum { POSE, RENOMME, SUPPRIME, DONNEES } genre;
    std::shared_ptr<Inode> dossier;  // whose names change
    std::string nom, vers;
    std::shared_ptr<Inode> inode;
    std::string octets;
  };
  struct Ouvert {
    std::shared_ptr<Inode> inode;
    size_t position = 0;
    bool verrou = false;  // holds the file's lock
    ino_t jeton = 0;      // the real descriptor's own file, which tells a closed one
  };

  // Counts the operation; its failure, or the crash, when it is the one.
  int entre(std::string trace);
  std::shared_ptr<Inode> nouvel_inode(bool dossier, mode_t droits, std::string octets = "");
  // The open behind a descriptor still open, if any.
  Ouvert* ouvert(int fd);
  // The folder and the last name that dossier and nom designate.
  int resout(int dossier, const char* nom, std::shared_ptr<Inode>& parent, std::string& dernier);
  Etat coupe(int omise, bool toutes) const;
  static void decrit(const Inode& inode, struct stat& st);
  Descripteur nouveau_descripteur(Ouvert o);

  std::shared_ptr<Inode> racine_;
  uint64_t inodes_ = 0;
  std::vector<Attente> attentes_;
  std::map<int, Ouvert> ouverts_;
  int compte_ = 0, echec_ = 0, erreur_ = 0, plantage_ = 0;
  bool mort_ = false;
  std::vector<std::string> trace_;
  std::vector<Annonce> annonces_;
};

// The real system behind the seam, with a hook that each operation calls
// before it runs, given its trace line (as the simulated disk's) and the
// descriptor it works on (the directory for an operation on a name): a
// test swaps a name at the right step, or looks at a file being written.
class SystemeEspionne final : public SystemeFichiers {
 public:
  std::function<void(const std::string& trace, int fd)> avant;
  // Called once an open by name has run, with the name, the directory and
  // the descriptor opened (-1 when it failed): a test swaps a name just
  // after a file is created.
  std::function<void(const std::string& nom, int dossier, int fd)> apres_ouvre;

  int ouvre_dossier(const std::string& chemin, Descripteur& d) override;
  int verrouille(int fd) override;
  int examine(int dossier, const char* nom, struct stat& st) override;
  int accede(int dossier, const char* nom) override;
  int ouvre(int dossier, const char* nom, int drapeaux, mode_t droits, Descripteur& d) override;
  int examine_ouvert(int fd, struct stat& st) override;
  int rend_bloquant(int fd) override;
  IssueLecture lit(int fd, void* dest, size_t n) override;
  int ecrit(int fd, const void* src, size_t n) override;
  int change_droits(int fd, mode_t droits) override;
  int change_proprietaire(int fd, uid_t proprietaire, gid_t groupe) override;
  int lance_ecriture(int fd) override;
  int synchronise(int fd) override;
  int ferme(Descripteur& d) override;
  int renomme(int dossier, const char* de, const char* vers) override;
  int supprime(int dossier, const char* nom) override;
  int cree_dossier(int dossier, const char* nom, mode_t droits) override;
  int liste(int dossier, std::vector<std::string>& noms) override;
  int lie(int dossier_de, const char* de, int dossier_vers, const char* vers) override;
  int supprime_dossier(int dossier, const char* nom) override;
  int64_t horloge() override { return systeme_reel().horloge(); }

 private:
  void signale(const std::string& trace, int fd) {
    if (avant) avant(trace, fd);
  }
};

// Another hand at work: the first time nom is about to be opened, what is
// there is replaced by a FIFO, after the name was examined.
inline void tube_a_la_place(SystemeEspionne& sys, const std::string& nom) {
  sys.avant = [nom, mis = false](const std::string& operation, int dossier) mutable {
    if (mis || operation != "ouvre " + nom) return;
    mis = true;
    ::unlinkat(dossier, nom.c_str(), 0);
    ::mkfifoat(dossier, nom.c_str(), 0600);
  };
}
