// The save history: every save that completes keeps the six files it
// replaced as a generation, a folder of historique/ inside the data
// directory named after the time of that save ("2030-02-14_17-42-05",
// ".2", ".3"... after it when a second save falls in the same second).
// A generation holds the six files under their own names, hard links to
// the files replaced where the file system allows it, copies elsewhere,
// and its manifest, written last: without a sound manifest the folder is
// no generation, and the next save removes it. Nothing in historique/
// that is not a name of the history's own is ever touched.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/table_description.h"
#include "model/tables.h"
#include "store/file_entry.h"
#include "store/file_system.h"

inline constexpr const char* DOSSIER_HISTORIQUE = "historique";
inline constexpr const char* NOM_MANIFESTE = "manifeste";

// Kept by every save: the last 20 generations, and the last one of each
// of the 30 days before today.
inline constexpr int GARDEES_DERNIERES = 20;
inline constexpr int GARDEES_JOURS = 30;

struct Manifeste {
  char marque[8];    // MARQUE_MANIFESTE
  uint32_t nb;       // NB_FICHIERS
  uint32_t reserve;  // 0
  int64_t heure;     // when the set was replaced, seconds since 1970
  uint64_t numero;   // the generation's rank: each one more than the one before
  int32_t comptes[NB_TABLES];  // the five counts of its nombres.txt, in its order
  uint32_t reserve2;           // 0
  EntreeFichier fichiers[NB_FICHIERS];
  uint32_t reserve3;  // 0
  uint32_t crc;       // of every byte before it
};

static_assert(offsetof(Manifeste, heure) == 16);
static_assert(offsetof(Manifeste, numero) == 24);
static_assert(offsetof(Manifeste, comptes) == 32);
static_assert(offsetof(Manifeste, fichiers) == 56);
static_assert(offsetof(Manifeste, crc) == 252);
static_assert(sizeof(Manifeste) == 256);

inline constexpr char MARQUE_MANIFESTE[8] = {'B', 'I', 'L', 'L', 'H', 'I', 'S', '1'};

// Sealed, of this layout, naming the six files in their order, none
// larger than its table can be, and with counts that a table can hold.
bool manifeste_valide(const Manifeste& m);

// A name of the history's own: YYYY-MM-DD_HH-MM-SS, then at most ".N".
bool nom_de_generation(std::string_view nom);
// The name of a generation made at that time, in local time.
std::string nom_pour(int64_t heure);

// The six files of a set, as bytes.
struct JeuBrut {
  std::string octets[NB_FICHIERS];
};
// Reads the six data files that stand in dossier (0, ENOENT when one is
// missing, or the errno of the failure). Only regular files are opened.
int lis_jeu(SystemeFichiers& sys, int dossier, JeuBrut& jeu);
// The five counts of a set's nombres.txt; false when it holds no five
// valid counts.
bool comptes_du_jeu(const JeuBrut& jeu, int32_t comptes[NB_TABLES]);
// The set as tables: false when its counts are not valid or a file is
// not of the size its count gives.
bool tables_du_jeu(const JeuBrut& jeu, Tables& t);

// One generation found in historique/.
struct Generation {
  std::string nom;
  bool saine = false;  // a sound manifest, and its six files of the sizes it gives
  // A manifest stands in it, sound or not: without one, the folder is a
  // generation whose making was cut short, not a damaged one.
  bool manifeste_la = false;
  Manifeste m{};       // when saine
};

// The generations in historique/ inside the data directory (0, or the
// errno of the failure; ENOENT when there is no history yet), the sound
// ones newest first, then the others. Looks at names and sizes only.
int lis_historique(SystemeFichiers& sys, int dossier, std::vector<Generation>& g);

// Reads generation nom whole, each file checked against its manifest
// (0; ENOENT when there is no such generation; EBADMSG when it does not
// check; or the errno of a failure).
int lis_generation(SystemeFichiers& sys, int dossier, const std::string& nom, Manifeste& m,
                   JeuBrut& jeu);

// Which of the generations (newest first, as lis_historique gives the
// sound ones) the rule keeps, with today the local date of now.
std::vector<bool> retenues(const std::vector<Generation>& g, int64_t maintenant);

// What the save did with the set it replaced.
struct Conservation {
  enum Issue {
    RIEN,       // no earlier set to keep: the first save
    INCHANGE,   // the save changed nothing: no new generation
    GARDEE,     // kept as generation `generation`
    NON_GARDEE, // could not be kept: err says why
  };
  Issue issue = RIEN;
  std::string generation;
  int err = 0;
  bool operator==(const Conservation&) const = default;
};
