#include "shell/stop_display.h"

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
  hexa(con, adresse(arret.ou));
  con.finligne();
  con.ecris("  0x");
  hexa(con, adresse(arret.ou) & 0xFFFFF000u);
  con.finligne();
  con.finligne();
  for (const std::string& ligne : arret.avis) con.erreur(ligne);
}
