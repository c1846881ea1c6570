// The rescue copy: the whole set in memory, written after every entry not
// yet saved, so that a crash, a kill or a closed terminal loses nothing.
// Each running instance keeps its own copy, locked while it runs, in a
// private folder of the user's state directory, named after the data
// directory it works on and the instance's process number.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/descriptor.h"
#include "store/file_system.h"
#include "store/fingerprint.h"
#include "model/table_description.h"
#include "model/tables.h"

// The folder of the copies: $XDG_STATE_HOME/billetterie (an absolute
// XDG_STATE_HOME only, as the XDG base directories want), else
// $HOME/.local/state/billetterie. Empty when neither can be used.
std::string dossier_secours(const char* xdg_state_home, const char* home);

// The data directory's absolute path, without a final '/': the dossier
// given when it is absolute, else the working directory joined to it; the
// real path once the directory exists.
std::string chemin_absolu(const std::string& dossier);

// An absolute path as one plain file name: the letters, digits, '-' and '_'
// stay, every other byte becomes %XX (so '/' is %2F and '.' is %2E), and
// two paths never give the same name. A name that would grow beyond 200
// bytes keeps its first 180 and ends with '~' and a 64-bit hash of the
// whole path.
std::string nom_secours(const std::string& chemin_absolu);

// The copy's header; then the identity of the data files (EmpreinteSecours)
// and the five counts and each table's records 0 to count - 1, in the
// order and the images of the data files. A copy of the first layout holds
// no identity.
struct EnTeteSecours {
  char magie[8];      // MAGIE_SECOURS
  uint32_t version;   // VERSION_SECOURS: the record layout
  uint32_t reserve;   // 0
  int64_t moment;     // when the last entry was made, seconds since 1970, to MOMENT_MAX
  uint64_t somme;     // somme_secours of what follows the header
  uint64_t longueur;  // bytes that follow the header
};
static_assert(sizeof(EnTeteSecours) == 40);
inline constexpr char MAGIE_SECOURS[8] = {'B', 'I', 'L', 'L', 'S', 'E', 'C', 'R'};
// The layout written: the identity, and a CRC-32C.
inline constexpr uint32_t VERSION_SECOURS = 3;
// Layouts of earlier versions, still read: the identity and a checksum of
// their own, or neither identity nor CRC.
inline constexpr uint32_t VERSION_SECOURS_SOMME_ANCIENNE = 2;
inline constexpr uint32_t VERSION_SECOURS_SANS_EMPREINTE = 1;
// The end of the year 9999 (UTC): a later time, or one before 1970, is a
// damaged copy.
inline constexpr int64_t MOMENT_MAX = 253402300799;

// The identity of the six data files as the copy's session last loaded or
// saved them, or found them at its start: what the files must still be for
// a save of the work taken back to replace them without asking.
struct EmpreinteSecours {
  struct Fichier {
    uint64_t existe;  // 1 or 0; 0 with every other field 0
    uint64_t peripherique;
    uint64_t inode;
    int64_t taille;
    int64_t modification;
    int64_t changement;
  } fichiers[NB_FICHIERS];
};
static_assert(sizeof(EmpreinteSecours) == 48 * NB_FICHIERS);

// The checksum that a copy of that layout holds of its body: the CRC-32C,
// zero-extended, from VERSION_SECOURS on; before it, a 64-bit checksum of
// those versions' own, kept to read them.
uint64_t somme_secours(uint32_t version, const char* octets, size_t n);

// What an attempt to reach the folder or to write the copy gave.
struct IssueSecours {
  enum Raison {
    FAITE,         // done
    SANS_DOSSIER,  // no state directory to put it in
    REFUSE,        // a symbolic link or another user's on the way
    ECHEC,         // the system failed: err
  };
  Raison raison = FAITE;
  int err = 0;  // the errno of an ECHEC

  // FAITE for 0, else ECHEC with that errno.
  static IssueSecours de(int err) { return err == 0 ? IssueSecours{} : IssueSecours{ECHEC, err}; }
  bool faite() const { return raison == FAITE; }
  bool operator==(const IssueSecours&) const = default;
};

// A copy left by an instance that no longer runs, locked by this one.
struct CopieTrouvee {
  std::string nom;
  int64_t moment;
  // The data files as its session knew them; no files for a copy of the
  // first layout, so that a save of it over any files asks first.
  Empreinte base;
  int32_t comptes[NB_TABLES];  // in the tables' order
  std::vector<char> corps;
  Descripteur fd;
};

// What a look for left copies found.
struct Recherche {
  // Whole ones, this instance's own name first, then the most recent first.
  std::vector<CopieTrouvee> copies;
  // Damaged or of another layout: the paths they were put aside under.
  std::vector<std::string> abimees;
  // Symbolic links or other users' files: not read.
  std::vector<std::string> refusees;
};

// The copies of the data directory named base in the folder dossier that
// running instances hold: their sessions' entries not saved yet. Read
// without changing anything: the folder is neither made nor closed to
// others, no copy is renamed, put aside or removed; a copy is known held
// when its lock cannot be taken (a free one is let go at once: it belongs
// to the next start of the program). Damaged ones are left out. The most
// recent first; fd is left closed.
std::vector<CopieTrouvee> copies_en_cours(const std::string& dossier, const std::string& base,
                                          SystemeFichiers& sys = systeme_reel());

// The memory becomes the copy's set: its counts, then records 0 to
// count - 1 of each table.
void charge_copie(const CopieTrouvee& c, Tables& t);

// The suffix of a damaged copy put aside (one being written takes the
// temporary name of store/save_names.h).
inline constexpr const char* SUFFIXE_ABIMEE = ".abimee";

class Secours {
 public:
  // dossier: the folder of the copies (created when first written);
  // base: nom_secours of the data directory; numero: this instance's
  // process number, which names its own copy base.numero; sys: the file
  // system, which tests replace.
  Secours(std::string dossier, std::string base, long numero,
          SystemeFichiers& sys = systeme_reel());

  // Looks for the copies of this data directory that no running instance
  // holds; takes the lock of each whole one. A copy found held is looked
  // at again a few times over some 60 ms: a look of another program's
  // holds it for an instant only. The one under this
  // instance's own name, if any, comes first. Damaged ones are put aside;
  // forgotten temporaries are removed.
  Recherche cherche();

  // Whether an instance that runs holds a copy of this data directory:
  // a session with entries not yet saved. Nothing is changed.
  bool copie_tenue();

  // The memory becomes that copy's set (counts, then records 0 to
  // count - 1); the copy becomes this instance's own, still locked.
  void reprend(CopieTrouvee&& c, Tables& t);
  // Removes a copy that was not taken back.
  void ecarte(CopieTrouvee&& c);

  // Writes the whole set as this instance's copy, with base, the data
  // files as the session last loaded or saved them: to a temporary,
  // flushed, renamed over the copy, and the folder flushed. On a failure
  // before the rename the copy written before, if any, stays as it was.
  IssueSecours ecris(const Tables& t, int64_t moment, const Empreinte& base);
  // Removes this instance's copy and gives its lock back.
  void supprime();

 private:
  // Opens the folder one name at a time, never through a link: root's
  // folders may lead to the user's first one, every one from there on is
  // the user's; when cree, the missing ones are made, 0700, inside the
  // user's alone. The folder itself, the user's, is closed to others.
  // REFUSE when a name is a link or of another user, and from then on for
  // the life of this instance: the copy is off for the session.
  IssueSecours ouvre_dossier(bool cree);

  SystemeFichiers* sys_;
  std::string dossier_;
  std::string base_;
  std::string nom_;
  Descripteur dossier_fd_;
  bool refuse_ = false;  // a link or another user's folder on the way
  Descripteur copie_;  // this instance's copy, locked
  std::vector<char> tampon_;
};
