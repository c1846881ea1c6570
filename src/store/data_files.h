// The six data files: save (choice 10) and load (choice 11).
#pragma once

#include <string>

#include "store/tables.h"

// The data directory, relative to the working directory.
inline constexpr const char* DOSSIER_DONNEES = "Informatique/Kelvora/";

// The six data files bound to their names at start-up; nothing is opened.
struct Fichiers {
  std::string dossier;
  std::string spectacles;
  std::string comites;
  std::string commandes;
  std::string factures;
  std::string sorties;
  std::string nombres;
};

// Binds the six names inside dossier (which ends with '/').
Fichiers lie(const std::string& dossier);

// Both throw ArretFichier on the first failure.
void enregistrer(const Tables& t, const Fichiers& f);
void charger(Tables& t, const Fichiers& f);
