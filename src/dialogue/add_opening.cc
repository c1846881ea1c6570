/*
 * Refusals and header of an add; ouvreajout checks for room before announcing, so a full table
 * prints its refusal alone.
 */
#include "dialogue/add_opening.h"

#include "model/tables.h"

bool placelibre(Console& con, int32_t compte, const Ajout& a) {
  if (!pleine(compte)) return true;
  con.ligne(a.pleine);
  return false;
}

void annonceajout(Console& con, int32_t compte, const Ajout& a) {
  con.ecris(a.entete);
  // Numbers start at 0: with 3 records, the new one is number 3.
  con.ecrisnombre(compte);
  con.finligne();
}

bool comitepresent(Console& con, int32_t fince) {
  if (designe(0, fince)) return true;
  con.ligne("Aucun comite n est enregistre, ajoutez d abord un CE.");
  return false;
}

bool ouvreajout(Console& con, int32_t compte, const Ajout& a) {
  if (!placelibre(con, compte, a)) return false;
  annonceajout(con, compte, a);
  return true;
}
