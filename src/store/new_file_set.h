// A new set of files put in place whole or not at all, in the manner of a
// write-to-temporary-then-rename store. Each file is written under a
// temporary name in the same directory; once all are written they are
// flushed to disk and closed. Then every old file gets a second name (a
// hard link, or a copy where the file system has none: the way back), and only then is each new file renamed over
// its name, in the order they were added. A rename that fails puts back
// the files already replaced. Either way the old set, or the new one, is
// whole when it returns or stops, and no temporary or backup is left (a
// backup stays only beside a file that could not be put back).
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "store/data_set.h"
#include "store/descriptor.h"
#include "store/file_error.h"

// Suffix of the second name that keeps an old file during the renames.
inline constexpr const char* SUFFIXE_ANCIEN = ".ancien";

// How a file is renamed: renameat's arguments and result. Tests put a
// failing one in its place.
using Renommage = std::function<int(int, const char*, int, const char*)>;
// How an old file gets its backup name: linkat's arguments and result.
using Liaison = std::function<int(int, const char*, int, const char*, int)>;

class NouveauJeu {
 public:
  // dossier: an open descriptor of the directory, kept by the caller.
  NouveauJeu(int dossier, Action a, Renommage renomme = ::renameat, Liaison lie = ::linkat)
      : dossier_(dossier), action_(a), renomme_(std::move(renomme)), lie_(std::move(lie)) {}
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

  // Flushes and closes every temporary; links each old file to its backup
  // name (or copies it there, on a file system without hard links) and
  // flushes the directory; renames each temporary over its name,
  // in order; removes the backups and flushes the directory again. From
  // the first backup to the end, SIGINT, SIGTERM, SIGHUP and SIGQUIT wait:
  // one that comes meanwhile is delivered once the set is whole. A failure
  // there puts the old set back before it stops with its code.
  void remplace();

 private:
  struct Fichier {
    std::string nom;
    std::string temporaire;
    std::string ancien;
    int numero;
    Descripteur fd;      // open until flushed
    bool temporaire_la;  // the temporary still stands under its name
    bool nouveau_la;     // the new file stands under the name
    bool secours_la;          // the backup name holds the old file
  };
  // Puts back the files already replaced, removes the temporaries and the
  // backups no longer needed, flushes the directory, and stops.
  [[noreturn]] void defait(int code, Lieu ou);

  int dossier_;
  Action action_;
  Renommage renomme_;
  Liaison lie_;
  std::vector<Fichier> fichiers_;
};
