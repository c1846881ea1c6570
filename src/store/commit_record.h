// The commit record of a save: the six new files' names, sizes and
// CRC-32Cs, sealed by a CRC-32C of the record itself. Once it stands under
// its name the save has happened, and the next open completes it from
// the temporary files it describes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "model/table_description.h"
#include "store/file_entry.h"

struct Journal {
  char marque[8];    // MARQUE_JOURNAL
  uint32_t nb;       // NB_FICHIERS
  uint32_t reserve;  // 0
  EntreeFichier fichiers[NB_FICHIERS];
  uint32_t crc;  // of every byte before it
};

static_assert(sizeof(Journal) == 212);
static_assert(offsetof(Journal, nb) == 8);
static_assert(offsetof(Journal, fichiers) == 16);
static_assert(offsetof(Journal, crc) == 208);

inline constexpr char MARQUE_JOURNAL[8] = {'B', 'I', 'L', 'L', 'J', 'R', 'N', '1'};

// An empty record, to be filled by inscrit and sealed by scelle.
Journal journal_vide();
// Records data file i's new contents.
void inscrit(Journal& j, int i, const void* octets, size_t n);
void scelle(Journal& j);
// True when the record is sealed, names the six files in their order and
// gives none of them more bytes than it can hold (taille_maximale): what
// a record describes can be read without reading past that.
bool journal_valide(const Journal& j);
// True when these bytes are the contents that the record gives file i.
bool correspond(const Journal& j, int i, std::string_view octets);
