// billetterie-donnees verifier: the findings of the check, one a line,
// then the summary line with the five counts and the number of problems.
#pragma once

#include <ostream>

#include "store/save_and_load.h"

// The exit status: 0 when no problem was found (notes are no problem), 1
// otherwise. Throws EchecDonnees when a file cannot be read.
int verifier(const Fichiers& f, std::ostream& out);
