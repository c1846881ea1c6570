// Splits fuzzer bytes into console lines at LF, as a pipe would give them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline std::vector<std::string> lignes_de(const uint8_t* data, size_t size) {
  std::vector<std::string> lignes;
  std::string courante;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') {
      lignes.push_back(std::move(courante));
      courante.clear();
    } else {
      courante += static_cast<char>(data[i]);
    }
  }
  if (!courante.empty()) lignes.push_back(std::move(courante));
  return lignes;
}
