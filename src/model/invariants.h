// The rules a data set keeps, as the program writes it: a council's list
// holds its orders, each show's seats left are its seats less those
// ordered, every reference names a record. The checks of the companion
// word what these predicates find; they decide nothing of their own.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "model/categories.h"
#include "model/records.h"
#include "model/references.h"
#include "model/tables.h"

// The places of the show orders, by show and seat type (the rank of the
// order's letter). An order of another kind, of a number that names no
// show or of a letter other than a, b, c counts nowhere.
using PlacesCommandees = std::array<std::array<int64_t, NB_CATEGORIES>, CAPACITE>;

inline std::unique_ptr<PlacesCommandees> places_commandees(const Tables& t) {
  auto places = std::make_unique<PlacesCommandees>();
  for (int32_t o = 0; designe(o, t.fincomm); ++o) {
    const commande c = t.commandes[o];
    const std::optional<int> k = rang_categorie(c.categorie);
    if (c.genre == GENRE_SPECTACLE && designe(c.numero, t.finspect) && k)
      (*places)[static_cast<size_t>(c.numero)][static_cast<size_t>(*k)] += c.nbplaces;
  }
  return places;
}

// One seat type of a show: its counts and the places its orders took.
struct Sieges {
  int32_t reste;
  int32_t total;
  int64_t commandees;
  // What the seats left should be: the seats less those ordered.
  int64_t attendu() const { return int64_t{total} - commandees; }
  bool juste() const { return reste == attendu(); }
  bool positif() const { return reste >= 0; }
};

inline Sieges sieges(const spectacle& s, const PlacesCommandees& p, int32_t numero, int k) {
  const Categorie& c = CATEGORIES[k];
  return {s.*c.reste, s.*c.total, p[static_cast<size_t>(numero)][static_cast<size_t>(k)]};
}

// A list count that a list can hold: 0 to CAPACITE.
inline bool compte_de_liste_valide(int32_t nb) { return nb >= 0 && nb <= CAPACITE; }

// The slots of a council's list in use (its count valid).
inline std::span<const int32_t> liste_tenue(const comite& ce) {
  return {ce.listecomm, static_cast<size_t>(ce.nbcomm)};
}

// What a council's list should hold: the numbers of its orders, in
// ascending order.
inline std::vector<int32_t> commandes_du_comite(const Tables& t, int32_t ce) {
  std::vector<int32_t> r;
  for (int32_t o = 0; designe(o, t.fincomm); ++o)
    if (t.commandes[o].ce == ce) r.push_back(o);
  return r;
}

// The slots past a council's count that are not 0 (a set the program
// writes has none): how many, and the first one.
struct CasesAuDela {
  int32_t nombre = 0;
  int32_t premiere = -1;
};
inline CasesAuDela cases_au_dela(const comite& ce) {
  CasesAuDela r;
  for (int32_t k = ce.nbcomm; k < CAPACITE; ++k) {
    if (ce.listecomm[k] == 0) continue;
    if (r.premiere < 0) r.premiere = k;
    ++r.nombre;
  }
  return r;
}

// A kind the orders know: a show or an outing.
inline bool genre_valide(const commande& c) { return table_visee(c) >= 0; }

// A letter the orders know: a, b or c.
inline bool categorie_valide(const commande& c) { return rang_categorie(c.categorie).has_value(); }

// The places a load accepts and nothing breaks on, but that the dialogues
// never give: an outing order is of one place, a show order of at least one.
inline bool places_habituelles(const commande& c) {
  return c.genre == GENRE_SORTIE ? c.nbplaces == 1 : c.nbplaces > 0;
}
