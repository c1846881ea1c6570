// The options of billetterie-donnees that serve some actions only, each a
// bit, so that a row of the table of actions says which it admits.
#pragma once

#include <cstdint>
#include <span>

enum Option : uint32_t {
  FORCER = 1u << 0,
  EMETTEUR = 1u << 1,
  SORTIE = 1u << 2,
  MOIS = 1u << 3,
  ANNEE = 1u << 4,
  DOSSIER_SORTIE = 1u << 5,
  UN_SEUL_FICHIER = 1u << 6,
  ENCODAGE = 1u << 7,
  TABLEUR = 1u << 8,
  BRUT = 1u << 9,
  CHERCHE = 1u << 10,
  FORMAT = 1u << 11,
  AVEC_NON_ENREGISTRE = 1u << 12,
  SQLITE = 1u << 13,
  IMAGE = 1u << 14,
};


struct Demande;

// An option of the command line, as getopt_long and the usage read it.
struct OptionDecrite {
  const char* nom;     // "mois", for --mois
  bool valeur;         // takes a value (--mois M)
  uint32_t bit;        // its Option bit; 0 for those of every action
  // The options refused together, as one group, by an action that admits
  // none of them: a group's rows follow one another, groups in the order
  // they are checked.
  int groupe;
  const char* attend;  // the usage error of a missing value: "--mois attend un nombre entier"
  // Reads the value (or records the option); throws ErreurUsage.
  void (*lis)(const char* valeur, Demande& d);
  const char* aide;    // its lines of the help, or none
};

// The options that serve some actions only, in the order of their groups;
// --dossier, --help and --version, which serve all, are the command line's.
std::span<const OptionDecrite> options_decrites();
