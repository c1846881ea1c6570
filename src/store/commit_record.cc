/*
 * Builds and checks the record as raw bytes: journal_vide, then inscrit for each file, then scelle
 * last, because a later change would break the seal.
 */
#include "store/commit_record.h"

#include <cstring>

#include "base/crc32c.h"

Journal journal_vide() {
  Journal j;
  // Zeroing every byte first makes the names comparable whole with memcmp and the checksum
  // repeatable.
  std::memset(&j, 0, sizeof j);
  std::memcpy(j.marque, MARQUE_JOURNAL, sizeof j.marque);
  j.nb = NB_FICHIERS;
  for (int i = 0; i < NB_FICHIERS; ++i)
    std::strncpy(j.fichiers[i].nom, nom_fichier(i), sizeof j.fichiers[i].nom - 1);
  return j;
}

void inscrit(Journal& j, int i, const void* octets, size_t n) {
  j.fichiers[i].taille = static_cast<uint32_t>(n);
  j.fichiers[i].crc = crc32c(octets, n);
}

void scelle(Journal& j) { j.crc = crc32c(&j, offsetof(Journal, crc)); }

bool journal_valide(const Journal& j) {
  // The seal is checked before any field is believed, then the fields are compared with a fresh
  // empty record.
  if (j.crc != crc32c(&j, offsetof(Journal, crc))) return false;
  const Journal attendu = journal_vide();
  if (std::memcmp(j.marque, attendu.marque, sizeof j.marque) != 0 || j.nb != attendu.nb ||
      j.reserve != 0)
    return false;
  for (int i = 0; i < NB_FICHIERS; ++i) {
    if (std::memcmp(j.fichiers[i].nom, attendu.fichiers[i].nom, sizeof j.fichiers[i].nom) != 0)
      return false;
    // No save writes more than a full table, or than the five counts.
    if (j.fichiers[i].taille > taille_maximale(i)) return false;
  }
  return true;
}

bool correspond(const Journal& j, int i, std::string_view octets) {
  // The size is compared first, which spares the checksum when it differs.
  return octets.size() == j.fichiers[i].taille &&
         crc32c(octets.data(), octets.size()) == j.fichiers[i].crc;
}
