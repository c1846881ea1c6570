// Helpers for tests of the data files: a data directory inside a scratch
// directory, the counts file's bytes, and what a directory holds. The names
// and sizes of the files come from model/table_description.h.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "store/save_and_load.h"
#include "store/save_names.h"
#include "support/program.h"

// A scratch working directory holding an empty Informatique/Kelvora/, the
// data directory as the programs see it from there.
struct DossierDonnees {
  DossierTemporaire racine;
  std::string kel = racine.sous("Informatique/Kelvora");
  Fichiers f = fichiers_dans(kel + "/");
  DossierDonnees() { std::filesystem::create_directories(kel); }
  // Data file i (0 to 4 the table files, 5 nombres.txt).
  std::string fichier(int i) const { return f.chemin(i); }
  std::string temporaire(int i) const { return kel + "/" + nom_temporaire(nom_fichier(i)); }
};

// The bytes of nombres.txt for these five counts.
inline std::string nombres(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e) {
  const int32_t v[5] = {a, b, c, d, e};
  return std::string(reinterpret_cast<const char*>(v), sizeof v);
}

// Every entry of a directory: name -> content ("<dir>" for a directory),
// but the save history's folder, which the history's own tests look into.
inline std::map<std::string, std::string> contenu(const std::string& dossier) {
  std::map<std::string, std::string> r;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dossier, ec))
    if (e.path().filename() != DOSSIER_HISTORIQUE)
      r[e.path().filename().string()] =
        e.is_directory() ? std::string("<dir>") : lis_fichier(e.path().string());
  return r;
}

inline off_t taille(const std::string& chemin) {
  struct stat st;
  return ::stat(chemin.c_str(), &st) == 0 ? st.st_size : -1;
}

// The name of data file i, for building expected messages.
inline std::string nom_donnees(int i) { return nom_fichier(i); }
