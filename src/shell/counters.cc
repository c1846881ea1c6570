/*
 * Prints the five table counts, each name followed by its value on the next line, for a developer
 * to read.
 */
#include "shell/counters.h"

void modedev(Console& con, const Tables& t) {
  const struct {
    const char* nom;
    int32_t valeur;
  } comptes[] = {
      {"finspect", t.finspect}, {"fince", t.fince},     {"fincomm", t.fincomm},
      {"finfact", t.finfact},   {"finsort", t.finsort},
  };
  for (const auto& c : comptes) {
    con.ligne(c.nom);
    con.ecrisnombre(c.valeur);
    con.finligne();
  }
}
