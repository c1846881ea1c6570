// One file replaced through a set of one (store/atomic_replace.h), so that a
// crash or a power cut leaves the old file or the new one whole: written
// under its temporary name, flushed, renamed over its name, and the
// directory flushed. Stops with ArretFichier.
#pragma once

#include <cstddef>
#include <string>

#include "store/file_error.h"
#include "store/file_system.h"
#include "store/atomic_replace.h"

inline void remplace_fichier(SystemeFichiers& sys, int dossier, Action a, int fichier,
                             const std::string& nom, const void* octets, size_t n,
                             const Attributs& attributs = {}) {
  NouveauJeu jeu(sys, dossier, a);
  jeu.ajoute(nom, fichier, octets, n, attributs);
  jeu.synchronise();
  jeu.renomme();
  if (const int err = sys.synchronise(dossier); err != 0)
    arret(codesysteme(err), emplacement(a, 0, Etape::SYNCHRONISE_DOSSIER));
}
