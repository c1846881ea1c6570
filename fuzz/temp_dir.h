// A scratch data directory for a fuzz target, made once per process.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

inline const std::string& dossier_fuzz() {
  static const std::string d = [] {
    std::string modele =
        (std::filesystem::temp_directory_path() / "billetterie-fuzz-XXXXXX").string();
    if (mkdtemp(modele.data()) == nullptr) abort();
    return modele + "/";
  }();
  return d;
}

// Empties the directory, keeping the directory itself.
inline void vide_dossier(const std::string& d) {
  std::error_code ec;
  for (auto& e : std::filesystem::directory_iterator(d, ec)) {
    std::filesystem::permissions(e.path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(e.path(), ec);
  }
}
