#include "orders/orders.h"

#include <cstdint>

#include "model/seats.h"

// The order may come with references that name nothing (a loaded council
// list, a crafted record): those parts are skipped and nothing is written
// outside a table or a list.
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
      const int64_t nouveau = int64_t{*reste} - c.nbplaces;
      if (nouveau >= INT32_MIN && nouveau <= INT32_MAX) *reste = static_cast<int32_t>(nouveau);
    }
  }

  ++t.fincomm;
}
