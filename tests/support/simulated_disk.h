// An in-memory data directory behind the store's file-system seam, for
// storage tests that make the N-th operation fail, crash the "process"
// there, or cut the power and drop what no flush has made durable.
#pragma once

#include <sys/types.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "store/file_system.h"

// Thrown at the crash point: the process stops there, and every later
// operation does nothing.
struct Plantage {};

struct Entree {
  std::string octets;
  mode_t droits = 0644;
  bool dossier = false;  // a directory under the name (holding nothing)
  bool operator==(const Entree&) const = default;
};
// What the directory holds, name by name.
using Etat = std::map<std::string, Entree>;

class DisqueSimule final : public SystemeFichiers {
 public:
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
  // The lines given to the user.
  const std::vector<std::string>& avis() const { return avis_; }

  // The directory as the running process sees it.
  Etat etat() const;
  // The states a power cut may leave now: the durable state with every
  // operation since its flush applied but one (for each one), and with
  // none of them applied. Each state once.
  std::vector<Etat> coupures() const;

  int ouvre_dossier(const std::string& chemin, Descripteur& d) override;
  int verrouille(int dossier) override;
  int examine(int dossier, const char* nom, struct stat& st) override;
  int accede(int dossier, const char* nom) override;
  int ouvre(int dossier, const char* nom, int drapeaux, mode_t droits, Descripteur& d) override;
  int examine_ouvert(int fd, struct stat& st) override;
  int rend_bloquant(int fd) override;
  int lit(int fd, void* dest, size_t n) override;
  int ecrit(int fd, const void* src, size_t n) override;
  int change_droits(int fd, mode_t droits) override;
  // Every file is the running user's: a change of owner only counts.
  int change_proprietaire(int fd, uid_t proprietaire, gid_t groupe) override;
  int lance_ecriture(int fd) override;
  int synchronise(int fd) override;
  int ferme(Descripteur& d) override;
  int renomme(int dossier, const char* de, const char* vers) override;
  int supprime(int dossier, const char* nom) override;
  void avertit(std::string_view ligne) override { avis_.emplace_back(ligne); }

 private:
  struct Inode {
    std::string octets;
    std::string durables;  // as last flushed
    mode_t droits;
    bool dossier;
  };
  using Noms = std::map<std::string, std::shared_ptr<Inode>>;
  // An operation not yet durable: a name's (until the directory is
  // flushed) or a file's data (until the file is).
  struct Attente {
    enum { POSE, RENOMME, SUPPRIME, DONNEES } genre;
    std::string nom, vers;
    std::shared_ptr<Inode> inode;
    std::string octets;
  };
  struct Ouvert {
    std::shared_ptr<Inode> inode;  // none for the directory
    size_t position = 0;
  };

  // Counts the operation; its failure, or the crash, when it is the one.
  int entre(std::string trace);
  Ouvert* ouvert(int fd);
  Etat coupe(int omise, bool toutes) const;
  static void decrit(const Inode& inode, struct stat& st);
  Descripteur nouveau_descripteur(Ouvert o);

  Noms noms_, durables_;
  std::vector<Attente> attentes_;
  std::map<int, Ouvert> ouverts_;
  int compte_ = 0, echec_ = 0, erreur_ = 0, plantage_ = 0;
  bool mort_ = false;
  std::vector<std::string> trace_, avis_;
};

// The real system behind the seam, with a hook that each operation calls
// before it runs, given its trace line (as the simulated disk's) and the
// descriptor it works on (the directory for an operation on a name): a
// test swaps a name at the right step, or looks at a file being written.
class SystemeEspionne final : public SystemeFichiers {
 public:
  std::function<void(const std::string& trace, int fd)> avant;

  int ouvre_dossier(const std::string& chemin, Descripteur& d) override;
  int verrouille(int dossier) override;
  int examine(int dossier, const char* nom, struct stat& st) override;
  int accede(int dossier, const char* nom) override;
  int ouvre(int dossier, const char* nom, int drapeaux, mode_t droits, Descripteur& d) override;
  int examine_ouvert(int fd, struct stat& st) override;
  int rend_bloquant(int fd) override;
  int lit(int fd, void* dest, size_t n) override;
  int ecrit(int fd, const void* src, size_t n) override;
  int change_droits(int fd, mode_t droits) override;
  int change_proprietaire(int fd, uid_t proprietaire, gid_t groupe) override;
  int lance_ecriture(int fd) override;
  int synchronise(int fd) override;
  int ferme(Descripteur& d) override;
  int renomme(int dossier, const char* de, const char* vers) override;
  int supprime(int dossier, const char* nom) override;
  void avertit(std::string_view ligne) override { avis_.emplace_back(ligne); }

  const std::vector<std::string>& avis() const { return avis_; }

 private:
  void signale(const std::string& trace, int fd) {
    if (avant) avant(trace, fd);
  }
  std::vector<std::string> avis_;
};
