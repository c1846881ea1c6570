/*
 * Adds one record at the end of its table, testing the count first so that an out-of-range value
 * never becomes an index.
 */
#include "model/tables.h"

void inscrirespect(Tables& t, spectacle s) {
  if (pleine(t.finspect)) return;
  t.spectacles[t.finspect] = s;
  ++t.finspect;
}

void inscrirece(Tables& t, comite c) {
  if (pleine(t.fince)) return;
  t.comites[t.fince] = c;
  ++t.fince;
}

void inscrirefact(Tables& t, facture f) {
  if (pleine(t.finfact)) return;
  t.factures[t.finfact] = f;
  ++t.finfact;
}

void inscriresort(Tables& t, sortie s) {
  if (pleine(t.finsort)) return;
  t.sorties[t.finsort] = s;
  ++t.finsort;
}
