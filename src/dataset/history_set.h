// The sets of the save history as the companion reads them: a generation
// checked and made tables, the current set whole, and what verifier notes
// of the history.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/exit_status.h"
#include "model/tables.h"
#include "store/file_system.h"
#include "store/save_and_load.h"

// The object that the history's failures name.
inline constexpr const char* OBJET_HISTORIQUE = "historique";

// A failure of the system (errno err) as an EchecDonnees about objet.
[[noreturn]] void echoue_systeme(int err, const std::string& objet);

// Generation g, checked, as tables, read through the data directory's
// descriptor dossier. Throws EchecDonnees: CODE_ABSENT when there is no
// such generation, STATUT_GENERATION_ABIMEE when it does not check.
std::unique_ptr<Tables> generation(SystemeFichiers& sys, int dossier, const std::string& g);

// The current set as a load would read it once any save left to complete
// is done; EchecDonnees (STATUT_JEU_ACTUEL_ILLISIBLE) when it cannot be read whole.
std::unique_ptr<Tables> jeu_actuel(const Fichiers& f, SystemeFichiers& sys);

// Notes on the generations of the history that are not sound, for
// verifier; a history that cannot be read is one note.
std::vector<std::string> notes_historique(const Fichiers& f, SystemeFichiers& sys = systeme_reel());
