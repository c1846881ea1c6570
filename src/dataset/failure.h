// How billetterie-donnees stops when it cannot do its work: a file-error
// code of the program, also its exit status, and a one-line message.
#pragma once

#include <string>

#include "store/file_error.h"

struct EchecDonnees {
  int code;
  std::string message;  // what failed and why, without the program's name
};

// Throws "objet : detail", both made inert (a path, a generation's name).
[[noreturn]] void echoue(int code, const std::string& objet, const std::string& detail);

// The cause that a file-error code stands for, in a few words.
std::string cause(int code);

// The stop of the store's code (the lock, a new set of files) as an
// EchecDonnees about objet.
[[noreturn]] void echoue(const ArretFichier& arret, const std::string& objet);

// The step of the store's location (its lowest byte).
inline Etape etape(const ArretFichier& arret) { return arret.ou.etape; }
