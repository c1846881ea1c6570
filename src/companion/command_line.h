// The command line of billetterie-donnees, read with getopt_long against
// the table of actions and the table of options.
#pragma once

#include <string>
#include <vector>

#include "companion/request.h"

// arguments: argv[1] onward. --help (or -h) and --version ask for the
// usage and the version, from where they stand; --dossier DIR (or
// --dossier=DIR) and every other option may come before or after the
// action's words; "--" ends the options. An option that the action does
// not admit is a usage error that names the actions it serves. Throws
// ErreurUsage.
Demande analyse(const std::vector<std::string>& arguments);

// The text that --help prints.
std::string usage();
