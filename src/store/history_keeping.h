// The save's side of the history (store/history.h): the generation of the
// set a save replaces, made before the save's commit point, and the
// removals of the retention rule once the save is complete.
#pragma once

#include <string>

#include "base/descriptor.h"
#include "store/commit_record.h"
#include "store/file_system.h"
#include "store/history.h"

class GardeGeneration {
 public:
  // dossier: the data directory, open and locked by the caller.
  GardeGeneration(SystemeFichiers& sys, int dossier) : sys_(sys), dossier_(dossier) {}
  // Removes the generation made, unless the save it was made for is
  // confirmed: a save that stopped before its commit point keeps nothing.
  ~GardeGeneration();
  GardeGeneration(const GardeGeneration&) = delete;
  GardeGeneration& operator=(const GardeGeneration&) = delete;

  // Keeps the six files that stand in the directory as a new generation,
  // on disk and sealed by its manifest when this returns GARDEE, unless
  // they are already those that nouveau describes (INCHANGE) or one of
  // them is missing (RIEN). Never stops: what failed is in the result,
  // and nothing of the generation is left then.
  Conservation garde(const Journal& nouveau);
  // The save has passed its commit point: the generation stays.
  void confirme() { confirmee_ = true; }

 private:
  int fait(const JeuBrut& ancien);

  SystemeFichiers& sys_;
  int dossier_;
  Descripteur historique_;
  std::string nom_;
  bool faite_ = false;  // the folder nom_ is made
  bool confirmee_ = false;
};

void scelle_manifeste(Manifeste& m);

// Removes generation nom from the history folder: its manifest first,
// flushed, then its files; the folder goes when nothing else is in it.
int efface_generation(SystemeFichiers& sys, int historique, const std::string& nom);

// Removes the generations without a sound manifest and the sound ones
// the retention rule does not keep, never nouvelle (the one just made).
// Failures are left for the next save.
void nettoie_historique(SystemeFichiers& sys, int dossier, const std::string& nouvelle);
