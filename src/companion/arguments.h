// The command line of billetterie-donnees.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "documents/chart_format.h"
#include "outputs/csv.h"

struct Demande {
  enum Quoi {
    AIDE,
    VERSION,
    VERIFIER,
    EXPORTER,
    HISTORIQUE,
    COMPARER,
    RESTAURER,
    FACTURE,
    FACTURES,
    LISTER,
    RAPPORT
  } quoi = AIDE;
  std::string dossier;  // the data directory, ending with '/'
  std::string cible;    // exporter: where the CSV files go
  FormatCsv format;     // exporter: how the CSV text is written; facture(s): encodage only
  // historique comparer G [G2], historique restaurer G: the generations;
  // an empty second one is the current set.
  std::string generation, generation2;
  bool forcer = false;  // restaurer: even while a session has unsaved entries
  // facture and factures:
  std::string emetteur;  // --emetteur, or the issuer file beside the data
  bool emetteur_donne = false;
  // facture:
  int32_t numero_facture = 0;
  std::string fichier_pdf;  // --sortie, or facture-NNNN.pdf
  // factures:
  int32_t mois = 0;
  int32_t annee = 0;
  std::string dossier_pdf = ".";  // --dossier-sortie
  bool un_seul_fichier = false;
  bool annee_donnee = false;  // factures, rapport ventes
  // exporter --sqlite: the database file, in place of the CSV directory.
  std::string fichier_sqlite;
  // lister:
  std::string table;    // spectacles, sorties, comites, commandes or factures
  std::string cherche;  // --cherche, the words of each one given, blank-separated
  bool tsv = false;     // --format tsv
  // lister and rapport: the entries of a running session, from its rescue
  // copy.
  bool avec_non_enregistre = false;
  // rapport:
  std::string rapport;  // occupation or ventes
  // rapport --image: the chart's file and its format, from the name's
  // extension (.png, .svg or .pdf, in either case).
  std::string fichier_image;
  std::optional<FormatGraphique> image;
};

// The years that rapport ventes --annee takes, as the data holds them.
inline constexpr int32_t ANNEE_MIN = 0;
inline constexpr int32_t ANNEE_MAX = 9999;

// A command line that names no valid action; message says what is wrong.
struct ErreurUsage {
  std::string message;
};

// arguments: argv[1] onward, read with getopt_long. --help (or -h) and
// --version ask for the usage and the version, from where they stand;
// --dossier DIR (or --dossier=DIR), --encodage, --tableur, --brut and
// --forcer may come before or after the action, as may the options of
// facture (--sortie, --emetteur) and of factures (--mois, --annee,
// --dossier-sortie, --un-seul-fichier, --emetteur); "--" ends the options.
// Throws ErreurUsage.
Demande analyse(const std::vector<std::string>& arguments);

// The text that --help prints.
extern const char* const USAGE;
