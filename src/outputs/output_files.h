// The companion's own output files (CSV exports, PDF documents), written
// as the store writes the data: each in full under a temporary name (0600
// while it is written), flushed, then renamed over its name, so that a
// reader of the name sees the old file or the new one, whole. Every file
// operation goes through the store's file-system seam.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/descriptor.h"
#include "store/atomic_replace.h"
#include "store/file_system.h"

// An output directory, created with its missing parents, opened. Throws
// EchecDonnees (102 when something other than a directory stands there).
Descripteur ouvre_cible(SystemeFichiers& sys, const std::string& chemin);

// The permission bits that a new output file under the name is given, by
// the rule of ecris_fichiers below.
int droits_sortants(SystemeFichiers& sys, int dossier, const char* nom);

// An output file's path cut in two: the directory part ("." for none)
// and its name.
struct CheminSortant {
  std::string dossier;
  std::string dans;  // dossier as the messages name it: "" or ending with '/'
  std::string nom;
};
CheminSortant decoupe(const std::string& chemin);

struct FichierSortant {
  std::string nom;          // inside the directory
  std::string_view octets;  // the whole content
};

// Writes the files into the directory dossier (opened by ouvre_cible;
// dans: its path ending with '/', for the messages): all of them under
// their temporary names and flushed before the first rename, then the
// renames in order and the directory flushed. A failure up to the renames
// leaves the directory's earlier files as they were and no temporary; a
// rename that fails leaves those before it new, every file whole. The
// mode of a new file: that of the regular file it replaces when the user
// or root owns it; 0644 under the umask in place of another user's file;
// 0666 under the umask otherwise. Throws EchecDonnees naming the file.
void ecris_fichiers(SystemeFichiers& sys, int dossier, const std::string& dans,
                    const std::vector<FichierSortant>& fichiers);

// One output file written as it is made, in pieces, by the rule of
// ecris_fichiers: created at once under its temporary name (0600), each
// piece added to a buffer of TAMPON bytes that is written when full, then
// on termine the rest written, the file flushed, given its mode, renamed
// over its name and the directory flushed. Gone before termine, or after
// a failure, it leaves no temporary and the earlier file under the name
// as it was. Every failure throws EchecDonnees naming the file.
class FichierEnFlux {
 public:
  static constexpr size_t TAMPON = 64 * 1024;
  FichierEnFlux(SystemeFichiers& sys, int dossier, const std::string& dans,
                const std::string& nom);
  FichierEnFlux(const FichierEnFlux&) = delete;
  FichierEnFlux& operator=(const FichierEnFlux&) = delete;

  void ajoute(const char* octets, size_t n);
  void termine();

 private:
  void ecrit_morceau(const char* octets, size_t n);
  void vide_tampon();
  SystemeFichiers& sys_;
  int dossier_;
  std::string dans_;
  std::string nom_;
  NouveauJeu jeu_;
  std::string tampon_;
};
