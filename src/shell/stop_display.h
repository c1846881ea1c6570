// The file-error stop as the operator sees it: "Runtime error <code> at
// 0x<location>", the action's line, an empty line, then what the stop left
// on the error output; and the line for what the store reports besides.
#pragma once

#include "console/console.h"
#include <string>

#include "store/file_error.h"
#include "store/history.h"
#include "store/recovery_report.h"

void affichearret(Console& con, const ArretFichier& arret);

// One line on the error output, after what the console holds back.
void afficheannonce(Console& con, Annonce e);

// The line of a save that could not keep the set it replaced in the
// history; nothing for any other outcome.
void afficheconservation(Console& con, const Conservation& c);
// Why the history could not keep a set, from the errno, in a few words.
std::string raison_historique(int err);
