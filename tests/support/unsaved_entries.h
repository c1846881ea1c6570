// Whether a terminal session holds entries not saved, seen as the operator
// sees it: a quit then asks first. Answered n, which changes nothing.
#pragma once

#include "shell/unsaved_work.h"
#include "support/scripted_console.h"

inline bool quitter_demande(TravailNonEnregistre& w) {
  ScriptedConsole con({"n"});
  return w.accorde(con, Risque::QUITTE) == Accord::NON;
}
