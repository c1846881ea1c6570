// The tables that lister and rapport show: those of the data files, read
// as verifier reads them (under the lock, never changed), or those of a
// running session with its entries not saved yet.
#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "model/tables.h"

// The tables of the data files in dossier, read under the lock; with
// avec_non_enregistre, those of the most recent running session that has
// entries not saved yet, from its rescue copy, when there is one. One line
// on err says which, when a session is running. Throws EchecDonnees when
// the set cannot be read.
std::unique_ptr<Tables> tables_montrees(const std::string& dossier, bool avec_non_enregistre,
                                        std::ostream& err);
