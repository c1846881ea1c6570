// The three letters an order stores (a, b, c), described once: for a show,
// the seat type of that letter, with its price and its seat counts; for an
// outing, the category the letter stands for (a, e, u) and its price.
#pragma once

#include <cstdint>
#include <optional>

#include "model/records.h"

struct Categorie {
  char lettre;                     // as an order stores it
  int32_t spectacle::*prix;        // a show's price of one seat of this type
  int32_t spectacle::*reste;       // its seats left
  int32_t spectacle::*total;       // and its seats in all
  char categorie_sortie;           // the outing's category: a, e or u
  int32_t sortie::*prix_sortie;    // an outing's price of one place of it
};

inline constexpr int NB_CATEGORIES = 3;

inline constexpr Categorie CATEGORIES[NB_CATEGORIES] = {
    {'a', &spectacle::prixa, &spectacle::restea, &spectacle::totala, 'a', &sortie::prixa},
    {'b', &spectacle::prixb, &spectacle::resteb, &spectacle::totalb, 'e', &sortie::prixe},
    {'c', &spectacle::prixc, &spectacle::restec, &spectacle::totalc, 'u', &sortie::prixu},
};

// The rank (0 to 2) of a stored letter; nothing for any other byte.
inline constexpr std::optional<int> rang_categorie(char lettre) {
  for (int k = 0; k < NB_CATEGORIES; ++k)
    if (CATEGORIES[k].lettre == lettre) return k;
  return std::nullopt;
}

// The row of a stored letter; nullptr for any other byte.
inline constexpr const Categorie* categorie_de(char lettre) {
  const std::optional<int> k = rang_categorie(lettre);
  return k ? &CATEGORIES[*k] : nullptr;
}

static_assert(rang_categorie('a') == 0 && rang_categorie('c') == 2 && !rang_categorie('d'));
static_assert(categorie_de('b')->categorie_sortie == 'e' &&
              categorie_de('c')->categorie_sortie == 'u');
