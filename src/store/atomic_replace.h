// New files put in place in a directory, each written in full under its
// temporary name, then flushed, then renamed over its name: readers of a
// name see the old file or the new one, whole. NouveauFichier is one such
// file, step by step; NouveauJeu a set of them, which stops with
// ArretFichier. Between the flushes and the renames a save puts its commit
// record; the export goes straight on.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <fcntl.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "base/descriptor.h"
#include "store/file_check.h"
#include "store/file_error.h"
#include "store/file_system.h"

// What a new file is given once written and flushed, just before it is
// renamed over its name. Until then it has the mode of its creation, 0600
// under the umask: no one but its user reads it while it is written.
struct Attributs {
  int droits = -1;  // permission bits; -1 keeps those of the creation
  // The owner and the group of the file it replaces, given back to the
  // new one (as root; a user's own file keeps its owner). When the group
  // cannot be given (a group the user is not in), the new file keeps the
  // user's group, and the group bits become those of the others: no one
  // gains an access.
  bool garde_proprietaire = false;
  uid_t proprietaire = 0;
  gid_t groupe = 0;
};

// One new file of a directory: created under its temporary name with
// mode 0600 under the umask (O_EXCL, never through a link, through the
// directory's descriptor), written through the descriptor its creation
// checked, flushed, given its attributes, renamed over its name. Each step
// returns 0 or the errno of its failure, so that each user stops its own
// way; the order of the steps is the caller's.
class NouveauFichier {
 public:
  // dossier: an open descriptor of the directory, kept by the caller.
  // sur_place: the file is made under its name itself, in a folder that
  // holds nothing of it yet (a generation of the history): never renamed,
  // never removed by this object.
  NouveauFichier(SystemeFichiers& sys, int dossier, std::string nom, bool sur_place = false);
  // Removes the temporary while it stands under its name, unless kept.
  ~NouveauFichier();
  NouveauFichier(const NouveauFichier&) = delete;
  NouveauFichier& operator=(const NouveauFichier&) = delete;

  // Creates the file, empty, opened with acces (O_WRONLY or O_RDWR). A
  // regular file left under the temporary name is replaced; anything else
  // there is not opened (pas_ordinaire).
  Ouverture cree(int acces = O_WRONLY);
  // Writes exactly n bytes at the end of what is written.
  int ecrit(const void* octets, size_t n);
  int synchronise();
  // Gives the file a, through its descriptor; a file of the user's own in
  // a group the user is not in keeps the user's group, whose bits become
  // the others'.
  int donne_attributs(const Attributs& a);
  int ferme();
  // Renames the temporary over the name.
  int renomme();
  // The temporary stays whatever happens (a save past its commit point).
  void garde() { garde_ = true; }

  const std::string& nom() const { return nom_; }
  const std::string& temporaire() const { return temporaire_; }
  int fd() const { return d_.fd(); }
  // The descriptor, for a caller that keeps the file open (and locked)
  // once it is in place.
  Descripteur libere() { return std::move(d_); }

 private:
  SystemeFichiers& sys_;
  int dossier_;
  std::string nom_;
  std::string temporaire_;
  bool sur_place_;
  Descripteur d_;
  struct stat cree_ {};      // as created
  bool temporaire_la_ = false;  // the temporary still stands under its name
  bool garde_ = false;
};

class NouveauJeu {
 public:
  // dossier: an open descriptor of the directory, kept by the caller.
  NouveauJeu(SystemeFichiers& sys, int dossier, Action a)
      : sys_(sys), dossier_(dossier), action_(a) {}
  // Removes every temporary not renamed, unless the set is committed.
  ~NouveauJeu();
  NouveauJeu(const NouveauJeu&) = delete;
  NouveauJeu& operator=(const NouveauJeu&) = delete;

  // Writes the n bytes as the next file of the set, in one write, under
  // its temporary name, created with mode 0600, starts their write-back,
  // and keeps the file open until synchronise, which gives it a. fichier
  // is its number in the stop's location. A regular file left under the
  // temporary name is replaced; anything else there stops with 102, the
  // name in the way given. Every other stop names the file.
  void ajoute(const std::string& nom, int fichier, const void* octets, size_t n,
              const Attributs& a = {});
  // A file written in pieces, as it is made: commence creates it as ajoute
  // does, empty; poursuit writes the next n bytes of the last file begun.
  // A set holding a file written so must not be committed before the
  // whole of it is written.
  void commence(const std::string& nom, int fichier, const Attributs& a = {});
  void poursuit(const void* octets, size_t n);
  // Flushes each file to disk, gives it its attributes and closes it, in
  // order.
  void synchronise();
  // The set is committed: from now on its temporaries are kept for the
  // recovery at the next open, whatever happens.
  void engage();
  // Renames each temporary over its name, in order; stops at the first
  // failure, the renames before it done.
  void renomme();

 private:
  struct Fichier {
    NouveauFichier f;
    int numero;
    Attributs attributs;
  };
  [[noreturn]] void arrete(int err, const Fichier& f, Etape e);

  SystemeFichiers& sys_;
  int dossier_;
  Action action_;
  bool engage_ = false;
  std::vector<std::unique_ptr<Fichier>> fichiers_;
};
