/*
 * Appends one record to a table: each function writes at the index given by the count and raises
 * the count last. The order's append also links the order to its council and takes its places off
 * its show.
 */
#include "model/tables.h"

#include "model/seats.h"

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

void inscrirecomm(Tables& t, commande c) {
  if (pleine(t.fincomm)) return;
  const int32_t numero = t.fincomm;
  t.commandes[numero] = c;

  if (designe(c.ce, t.fince)) {
    comite& ce = t.comites[c.ce];
    if (ce.nbcomm >= 0 && ce.nbcomm < CAPACITE) {
      ce.listecomm[ce.nbcomm] = numero;
      ++ce.nbcomm;
    }
  }

  if (c.genre == GENRE_SPECTACLE && designe(c.numero, t.finspect)) {
    if (int32_t* reste = comptereste(t.spectacles[c.numero], c.categorie)) {
      // Worked out in 64 bits because a 32-bit subtraction could overflow. Zero is no floor: 2
      // seats left and 5 places ordered store -3.
      const int64_t nouveau = int64_t{*reste} - c.nbplaces;
      if (nouveau >= INT32_MIN && nouveau <= INT32_MAX) *reste = static_cast<int32_t>(nouveau);
    }
  }

  ++t.fincomm;
}
