#include "store/file_error.h"

#include <cstdio>

namespace {

void hexa(Console& con, uint32_t v) {
  char chiffres[9];
  std::snprintf(chiffres, sizeof chiffres, "%08X", static_cast<unsigned>(v));
  con.ecris(chiffres);
}

}  // namespace

void affichearret(Console& con, const ArretFichier& arret) {
  con.ecris("Runtime error ");
  con.ecrisnombre(arret.code);
  con.ecris(" at 0x");
  hexa(con, arret.lieu);
  con.finligne();
  con.ecris("  0x");
  hexa(con, arret.lieu);
  con.finligne();
  con.finligne();
}
