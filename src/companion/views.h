// billetterie-donnees lister and rapport: the data set read as verifier
// reads it (under the lock, never changed), or with the entries of a
// running session, shown on standard output.
#pragma once

#include <ostream>

#include "companion/arguments.h"

// Throws EchecDonnees when the set cannot be read. Returns the exit
// status.
int lister(const Demande& d, std::ostream& out, std::ostream& err);
int rapport(const Demande& d, std::ostream& out, std::ostream& err);
