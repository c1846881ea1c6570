// One file of a set as the commit record of a save and the manifest of a
// generation of the history both describe it: its name, its size and the
// CRC-32C of its bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

struct EntreeFichier {
  char nom[24];  // the data file's name, zero-padded
  uint32_t taille;
  uint32_t crc;  // CRC-32C of its bytes
};

static_assert(sizeof(EntreeFichier) == 32);
static_assert(offsetof(EntreeFichier, taille) == 24);
static_assert(offsetof(EntreeFichier, crc) == 28);

// Data file i (model/table_description.h) holding these n bytes.
EntreeFichier entree_de(int i, const void* octets, size_t n);
// Names data file i, zero-padded, and gives it no more bytes than it can
// hold (taille_maximale).
bool entree_valide(const EntreeFichier& e, int i);
// True when these bytes are those that the entry describes.
bool correspond(const EntreeFichier& e, std::string_view octets);
