// What a record names in another table: the council of an order or of an
// invoice, the show or outing of an order. A number from a data file may
// name nothing; each function then says so instead of reading outside a
// table.
#pragma once

#include <cstdint>
#include <string_view>

#include "model/records.h"
#include "model/table_description.h"
#include "model/tables.h"

// Council ce, or nullptr when ce names no council in use.
inline const comite* comite_nomme(const Tables& t, int32_t ce) {
  return designe(ce, t.fince) ? &t.comites[ce] : nullptr;
}

// The council of an invoice, or nullptr when it is gone.
inline const comite* comite_de_facture(const Tables& t, const facture& f) {
  return comite_nomme(t, f.ce);
}

// A council's name; empty when ce names no council.
inline std::string_view nom_comite(const Tables& t, int32_t ce) {
  const comite* c = comite_nomme(t, ce);
  return c ? lecturetexte(c->nom) : std::string_view{};
}

// The table an order's numero points into: the shows or the outings, by
// its kind; -1 for a kind other than show or outing.
inline constexpr int table_visee(const commande& c) {
  return c.genre == GENRE_SPECTACLE ? INDEX_SPECTACLES
         : c.genre == GENRE_SORTIE  ? INDEX_SORTIES
                                    : -1;
}

// The name of what an order names: its show's or its outing's; empty when
// its kind or its number names no record.
inline std::string_view nom_objet(const Tables& t, const commande& c) {
  if (c.genre == GENRE_SPECTACLE && designe(c.numero, t.finspect))
    return lecturetexte(t.spectacles[c.numero].nom);
  if (c.genre == GENRE_SORTIE && designe(c.numero, t.finsort))
    return lecturetexte(t.sorties[c.numero].nom);
  return {};
}
