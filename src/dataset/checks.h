// The check of a data set: every file that a load would refuse and every
// record that breaks a rule of the data model, one finding a line.
#pragma once

#include <string>
#include <vector>

#include "dataset/read_set.h"

struct Constat {
  bool probleme;  // false: a note, which is no problem
  std::string texte;
};

// In this order: the files and counts as a load meets them (what its
// recovery refuses, nombres.txt,
// the counts, the table files), then the records table by table, then a
// note for each text that is not valid UTF-8. A check
// that needs a table whose records could not be read is left out; the
// file's own finding says why.
std::vector<Constat> verifie(const JeuLu& j);
