// The program: start-up, then the menu loop until the choice 0.
#pragma once

#include "console/console.h"
#include "store/data_files.h"
#include "store/tables.h"

// Exit status when the input ends inside a dialogue.
inline constexpr int SORTIE_FIN_DE_SAISIE = 4;

// Runs one menu choice: its trace line, then its action.
void execute(Console& con, Tables& t, const Fichiers& f, int32_t choix);

// The menu loop; returns the exit status. Ends with 0 after the choice 0
// or when the input ends at the menu or at the pause; with the code of a
// file-error stop; with SORTIE_FIN_DE_SAISIE when the input ends inside a
// dialogue, after a notice on the error output.
int boucle(Console& con, Tables& t, const Fichiers& f);

// Start-up (every count 0), then the loop.
int demarre(Console& con, Tables& t, const Fichiers& f);
