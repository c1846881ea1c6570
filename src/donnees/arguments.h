// The command line of billetterie-donnees.
#pragma once

#include <string>
#include <vector>

#include "donnees/csv.h"

struct Demande {
  enum Quoi { AIDE, VERSION, VERIFIER, EXPORTER } quoi = AIDE;
  std::string dossier;  // the data directory, ending with '/'
  std::string cible;    // exporter: where the CSV files go
  FormatCsv format;     // exporter: how the CSV text is written
};

// A command line that names no valid action; message says what is wrong.
struct ErreurUsage {
  std::string message;
};

// arguments: argv[1] onward, read with getopt_long. --help (or -h) and
// --version ask for the usage and the version, from where they stand;
// --dossier DIR (or --dossier=DIR), --encodage, --tableur and --brut may
// come before or after the action; "--" ends the options. Throws
// ErreurUsage.
Demande analyse(const std::vector<std::string>& arguments);

// The text that --help prints.
extern const char* const USAGE;
