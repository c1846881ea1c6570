// Helpers for tests of the data files: a data directory inside a scratch
// directory, the counts file's bytes, and what a directory holds.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "support/program.h"

// The six names, in the order of the save.
inline const char* const NOMS_FICHIERS[6] = {"fspectacles.txt", "fcomites.txt",
                                              "fcommandes.txt", "ffactures.txt",
                                              "fsorties.txt",   "nombres.txt"};

// The bytes of nombres.txt for these five counts.
inline std::string nombres(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e) {
  const int32_t v[5] = {a, b, c, d, e};
  return std::string(reinterpret_cast<const char*>(v), sizeof v);
}

// Every entry of a directory: name -> content ("<dir>" for a directory).
inline std::map<std::string, std::string> contenu(const std::string& dossier) {
  std::map<std::string, std::string> r;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dossier, ec))
    r[e.path().filename().string()] =
        e.is_directory() ? std::string("<dir>") : lis_fichier(e.path().string());
  return r;
}

inline off_t taille(const std::string& chemin) {
  struct stat st;
  return ::stat(chemin.c_str(), &st) == 0 ? st.st_size : -1;
}
