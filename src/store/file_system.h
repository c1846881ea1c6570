// The file-system calls of a save, a load, the recovery of an interrupted
// save, the files' identity and the rescue copy, behind one interface, so
// that a test can make any one of them fail, or stop the process right
// there, or lose what no flush made durable. Each call returns 0 or the
// errno of its failure.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/descriptor.h"
#include "base/whole_io.h"

class SystemeFichiers {
 public:
  virtual ~SystemeFichiers() = default;

  // Opens a directory for reading, to lock it and to work inside it.
  virtual int ouvre_dossier(const std::string& chemin, Descripteur& d) = 0;
  // Takes the exclusive lock of a directory or a file (flock) without
  // waiting (EWOULDBLOCK).
  virtual int verrouille(int fd) = 0;
  // What stands under a name, links not followed; with AT_FDCWD, nom is a
  // path.
  virtual int examine(int dossier, const char* nom, struct stat& st) = 0;
  // Whether this process may read and write the file under the name.
  virtual int accede(int dossier, const char* nom) = 0;
  // openat; links are never followed (O_DIRECTORY opens a folder).
  virtual int ouvre(int dossier, const char* nom, int drapeaux, mode_t droits, Descripteur& d) = 0;
  // What the descriptor holds (fstat), whatever stands under its name now.
  virtual int examine_ouvert(int fd, struct stat& st) = 0;
  // Clears O_NONBLOCK, which an open takes so that it never waits.
  virtual int rend_bloquant(int fd) = 0;
  // Reads exactly n bytes: all of them, or a file that ends before, or a
  // failure.
  virtual IssueLecture lit(int fd, void* dest, size_t n) = 0;
  // Writes exactly n bytes.
  virtual int ecrit(int fd, const void* src, size_t n) = 0;
  virtual int change_droits(int fd, mode_t droits) = 0;
  virtual int change_proprietaire(int fd, uid_t proprietaire, gid_t groupe) = 0;
  // Starts writing the file's data back to the disk without waiting: a
  // later flush has less to wait for. A failure here only loses the head
  // start; the flush reports what matters.
  virtual int lance_ecriture(int fd) = 0;
  // Flushes a file, or a directory's names, to the disk (fsync).
  virtual int synchronise(int fd) = 0;
  // Closes, reporting a failed close.
  virtual int ferme(Descripteur& d) = 0;
  virtual int renomme(int dossier, const char* de, const char* vers) = 0;
  virtual int supprime(int dossier, const char* nom) = 0;
  // Makes a folder under the name (mkdirat), with these permission bits
  // under the umask.
  virtual int cree_dossier(int dossier, const char* nom, mode_t droits) = 0;
  // The names a directory holds, but . and .., in the system's order; a
  // read that fails partway ends the list there.
  virtual int liste(int dossier, std::vector<std::string>& noms) = 0;
  // Gives the file under de, in dossier_de, a second name vers in
  // dossier_vers (linkat, links not followed).
  virtual int lie(int dossier_de, const char* de, int dossier_vers, const char* vers) = 0;
  // Removes an empty folder (unlinkat with AT_REMOVEDIR).
  virtual int supprime_dossier(int dossier, const char* nom) = 0;
  // The time now, in seconds since 1970 (the clock, which tests set).
  virtual int64_t horloge() = 0;
};

// The system itself.
SystemeFichiers& systeme_reel();
