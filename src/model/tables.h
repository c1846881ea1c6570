// The five tables with their counts and scratch records, and the appends.
#pragma once

#include <cstdint>

#include "model/records.h"

// All the data of a run. Zero-initialised: every count 0, every text empty.
// Counts may come from a data file; code that indexes a table with one
// goes through the checks below.
struct Tables {
  spectacle spectacles[CAPACITE];
  comite comites[CAPACITE];
  commande commandes[CAPACITE];
  facture factures[CAPACITE];
  sortie sorties[CAPACITE];

  int32_t finspect;
  int32_t fince;
  int32_t fincomm;
  int32_t finfact;
  int32_t finsort;

  spectacle spectcour;
  comite cecour;
  commande commcour;
  facture factcour;
  sortie sortcour;
};

// True when n names a record in use of a table with this count, that is
// 0 <= n < count and n lies inside the table.
inline bool designe(int32_t n, int32_t compte) {
  return n >= 0 && n < compte && n < CAPACITE;
}

// True when a table with this count has no free record left.
inline bool pleine(int32_t compte) { return compte < 0 || compte >= CAPACITE; }

// The plain appends: copy the whole record to index count, then count + 1.
// With a full table (or a count out of range) they change nothing.
void inscrirespect(Tables& t, spectacle s);
void inscrirece(Tables& t, comite c);
void inscrirefact(Tables& t, facture f);
void inscriresort(Tables& t, sortie s);
// The order's append: the order at index fincomm, then its number at the
// end of its council's list, its places taken off its show's seats of its
// letter. A reference that names nothing (a council, a show, a list count
// out of range, a letter other than a, b, c) skips its part, and a seat
// count that would leave 32 bits is left alone: nothing is written outside
// a table or a list.
void inscrirecomm(Tables& t, commande c);
