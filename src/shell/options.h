// The command line of billetterie: --couleur, --help, --version, read with
// getopt_long before anything else.
#pragma once

#include <string>

#include "console/terminal_console.h"

struct Options {
  enum Quoi { LANCE, AIDE, VERSION, ERREUR } quoi = LANCE;
  Couleurs couleurs = Couleurs::AUTO;
  std::string erreur;  // ERREUR: what is wrong, in a few words
};

Options analyse_options(int argc, char** argv);

// What --help prints.
extern const char* const USAGE_BILLETTERIE;
// What --version prints.
extern const char* const VERSION_BILLETTERIE;
