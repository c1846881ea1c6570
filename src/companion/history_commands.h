// billetterie-donnees historique: the generations of the save history
// listed, one compared record by record with the current set or another
// one, and one restored as the current set.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "store/file_system.h"
#include "store/save_and_load.h"

// One line a generation, newest first: its name, its time, its five
// counts, and what changed from it to the next one (or to the current
// set); a folder of the history that is no sound generation is a note.
// Throws EchecDonnees when the data cannot be read.
void liste_historique(const Fichiers& f, std::ostream& out, SystemeFichiers& sys = systeme_reel());

// What differs from generation g to g2 (the current set when g2 is
// empty): records added or gone, fields changed, one a line, then the
// number of differences. Throws EchecDonnees.
void compare_historique(const Fichiers& f, const std::string& g, const std::string& g2,
                        std::ostream& out, SystemeFichiers& sys = systeme_reel());

// Makes generation g the current set, unless session_en_cours (a session
// of billetterie with entries not yet saved) and not forcer: then
// EchecDonnees with a line that says so, and nothing is written. Says
// which generation now holds the set it replaced. Throws EchecDonnees.
void restaure_historique(const Fichiers& f, const std::string& g, bool forcer,
                         bool session_en_cours, std::ostream& out,
                         SystemeFichiers& sys = systeme_reel());
