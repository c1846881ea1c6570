// The program: start-up, then the menu loop until the choice 0.
#pragma once

#include "base/exit_status.h"
#include "console/console.h"
#include "shell/unsaved_work.h"
#include "store/save_and_load.h"
#include "model/tables.h"

// How a menu choice ended: the loop goes on, the choice 0 ends it after
// the pause, or the input ended at a question.
enum class Poursuite { SUITE, QUITTE, FIN };

// Runs one menu choice: its trace line, the question its guard asks (if
// any), then its action.
Poursuite execute(Console& con, Tables& t, const Fichiers& f, TravailNonEnregistre& travail, int32_t choix);

// The menu loop; returns the exit status. Ends with 0 after the choice 0
// or when the input ends at the menu or at the pause; with the code of a
// file-error stop; with STATUT_FIN_DE_SAISIE when the input ends inside a
// dialogue, after a notice on the error output. At an exit that keeps the
// rescue copy, one more line on the error output says so.
int boucle(Console& con, Tables& t, const Fichiers& f, TravailNonEnregistre& travail);

// Start-up (every count 0, then the offer of the work left unsaved), then
// the loop.
int demarre(Console& con, Tables& t, const Fichiers& f, TravailNonEnregistre& travail);
