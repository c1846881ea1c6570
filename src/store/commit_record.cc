/*
 * Builds and checks the record that describes a save's six files. journal_vide gives the frame,
 * inscrit fills one entry per file, and scelle comes last.
 */
#include "store/commit_record.h"

#include <cstring>

#include "base/crc32c.h"

Journal journal_vide() {
  Journal j;
  // Zeroes reserve as well, since the seal covers the raw bytes.
  std::memset(&j, 0, sizeof j);
  std::memcpy(j.marque, MARQUE_JOURNAL, sizeof j.marque);
  j.nb = NB_FICHIERS;
  for (int i = 0; i < NB_FICHIERS; ++i) j.fichiers[i] = entree_de(i, nullptr, 0);
  return j;
}

void inscrit(Journal& j, int i, const void* octets, size_t n) {
  j.fichiers[i] = entree_de(i, octets, n);
}

// An inscrit that changes an entry after this breaks the seal.
void scelle(Journal& j) { j.crc = crc32c(&j, offsetof(Journal, crc)); }

bool journal_valide(const Journal& j) {
  if (j.crc != crc32c(&j, offsetof(Journal, crc))) return false;
  // A fresh record supplies the expected mark and count.
  const Journal attendu = journal_vide();
  if (std::memcmp(j.marque, attendu.marque, sizeof j.marque) != 0 || j.nb != attendu.nb ||
      j.reserve != 0)
    return false;
  // No save writes more than a full table, or than the five counts.
  for (int i = 0; i < NB_FICHIERS; ++i)
    if (!entree_valide(j.fichiers[i], i)) return false;
  return true;
}

bool correspond(const Journal& j, int i, std::string_view octets) {
  return correspond(j.fichiers[i], octets);
}
