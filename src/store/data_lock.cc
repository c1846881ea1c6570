/*
 * Opens the directory, then locks that same descriptor; if the lock fails, the member closes the
 * directory as the constructor throws.
 */
#include "store/data_lock.h"

#include <cerrno>

DossierVerrouille::DossierVerrouille(const std::string& chemin, Action a, SystemeFichiers& sys) {
  if (const int err = sys.ouvre_dossier(chemin, dossier_); err != 0)
    arret(codesysteme(err), emplacement(a, 0, Etape::OUVRE_DOSSIER));
  if (const int err = sys.verrouille(dossier_.fd()); err != 0)
    arret(err == EWOULDBLOCK ? CODE_ACCES : codesysteme(err), emplacement(a, 0, Etape::VERROU));
}
