#include "store/file_error.h"

#include <cerrno>
#include <cstdio>

namespace {

void hexa(Console& con, uint32_t v) {
  char chiffres[9];
  std::snprintf(chiffres, sizeof chiffres, "%08X", static_cast<unsigned>(v));
  con.ecris(chiffres);
}

}  // namespace

int codesysteme(int err) {
  switch (err) {
    case ENOENT:
    case ENOTDIR:
      return CODE_DOSSIER;
    case EACCES:
    case EPERM:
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
    default:
      return CODE_SYSTEME;
  }
}

void arret(int code, Emplacement ou) { throw ArretFichier{code, ou, {}, {}}; }

void arret_obstacle(Emplacement ou, const std::string& nom) {
  throw ArretFichier{CODE_PAS_FICHIER, ou, nom, {}};
}

void affichearret(Console& con, const ArretFichier& arret) {
  con.ecris("Runtime error ");
  con.ecrisnombre(arret.code);
  con.ecris(" at 0x");
  hexa(con, adresse(arret.ou));
  con.finligne();
  con.ecris("  0x");
  hexa(con, adresse(arret.ou) & 0xFFFFF000u);
  con.finligne();
  con.finligne();
  for (const std::string& ligne : arret.avis) con.erreur(ligne);
}
