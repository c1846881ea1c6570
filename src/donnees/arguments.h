// The command line of billetterie-donnees.
#pragma once

#include <string>
#include <vector>

struct Demande {
  enum Quoi { AIDE, VERIFIER, EXPORTER } quoi = AIDE;
  std::string dossier;  // the data directory, ending with '/'
  std::string cible;    // exporter: where the CSV files go
};

// A command line that names no valid action; message says what is wrong.
struct ErreurUsage {
  std::string message;
};

// arguments: argv[1] onward. --help (or -h) anywhere asks for the usage;
// --dossier DIR (or --dossier=DIR) may come before or after the action;
// "--" ends the options. Throws ErreurUsage.
Demande analyse(const std::vector<std::string>& arguments);

// The text that --help prints.
extern const char* const USAGE;
