/*
 * Turns the errno of a failed call into a stop code, and throws the stop that carries it.
 */
#include "store/file_error.h"

#include <cerrno>

int codesysteme(int err) {
  switch (err) {
    case ENOENT:
    case ENOTDIR:
      return CODE_DOSSIER;
    case EACCES:
    case EPERM:
    // What a lock taken without waiting gives when another holder has it.
    case EWOULDBLOCK:
      return CODE_ACCES;
    case EISDIR:
    case ELOOP:
      return CODE_PAS_FICHIER;
    case ENOSPC:
    case EDQUOT:
      return CODE_DISQUE_PLEIN;
    case EFBIG:
      return CODE_TROP_GRAND;
    case EROFS:
      return CODE_PROTEGE;
    case EIO:
      return CODE_MATERIEL;
    // EEXIST or EINVAL, for example, ends here as 107.
    default:
      return CODE_SYSTEME;
  }
}

void arret(int code, Emplacement ou, const std::string& nom) {
  throw ArretFichier{code, ou, {}, nom, false, Reste::RIEN_A_DIRE};
}

void arret_obstacle(Emplacement ou, const std::string& nom) {
  throw ArretFichier{CODE_PAS_FICHIER, ou, {}, nom, true, Reste::RIEN_A_DIRE};
}
