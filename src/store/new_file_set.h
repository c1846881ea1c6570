// A new set of files put in place whole or not at all, in the manner of a
// write-to-temporary-then-rename store. Each file is written under a
// temporary name in the same directory; once all are written they are
// flushed to disk and closed, and only then renamed over the old names,
// in the order they were added, and the directory flushed. A failure
// before the renames leaves the old files as they were, and every
// temporary is removed.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "store/file_error.h"

// Suffix of the temporary names, beside the data files.
inline constexpr const char* SUFFIXE_TEMPORAIRE = ".nouveau";

class NouveauJeu {
 public:
  // dossier: an open descriptor of the directory, kept by the caller.
  NouveauJeu(int dossier, Action a) : dossier_(dossier), action_(a) {}
  // Removes every temporary not renamed.
  ~NouveauJeu();
  NouveauJeu(const NouveauJeu&) = delete;
  NouveauJeu& operator=(const NouveauJeu&) = delete;

  // Writes the n bytes as the next file of the set, in one write, under
  // its temporary name, and keeps it open until remplace. droits >= 0
  // gives it those permission bits (those of the file it replaces).
  // fichier is the file's number in the stop's location.
  void ajoute(const std::string& nom, int fichier, const void* octets, size_t n,
              int droits);

  // Flushes and closes every temporary, renames each over its name, in
  // order, then flushes the directory.
  void remplace();

 private:
  struct Fichier {
    std::string nom;
    std::string temporaire;
    int numero;
    int fd;  // open until flushed
    bool renomme;
  };
  int dossier_;
  Action action_;
  std::vector<Fichier> fichiers_;
};
