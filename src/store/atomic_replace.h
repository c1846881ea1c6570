// A set of new files in one directory, each written in full under its
// temporary name, then flushed, then renamed over its name: readers of a
// name see the old file or the new one, whole. Between the flushes and the
// renames a save puts its commit record; the export goes straight on.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

#include "base/descriptor.h"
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
  // name in the way given.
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
  void engage() { engage_ = true; }
  // Renames each temporary over its name, in order; stops at the first
  // failure, the renames before it done.
  void renomme();

 private:
  struct Fichier {
    std::string nom;
    std::string temporaire;
    int numero;
    Attributs attributs;
    Descripteur d;       // open until flushed
    struct stat cree;    // as created
    bool temporaire_la;  // the temporary still stands under its name
  };
  void donne_attributs(const Fichier& f);

  SystemeFichiers& sys_;
  int dossier_;
  Action action_;
  bool engage_ = false;
  std::vector<Fichier> fichiers_;
};
