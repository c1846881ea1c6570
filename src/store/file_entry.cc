/*
 * Makes and checks the entry that ties a data file's name to its size and checksum.
 */
#include "store/file_entry.h"

#include <cstring>

#include "base/crc32c.h"
#include "model/table_description.h"

namespace {

// Data file i's name as an entry holds it.
void nomme(char (&nom)[sizeof(EntreeFichier::nom)], int i) {
  // The zeroed tail lets entree_valide compare all 24 bytes.
  std::memset(nom, 0, sizeof nom);
  // Copies at most 23 bytes, so the last one stays zero.
  std::strncpy(nom, nom_fichier(i), sizeof nom - 1);
}

}  // namespace

EntreeFichier entree_de(int i, const void* octets, size_t n) {
  EntreeFichier e;
  nomme(e.nom, i);
  e.taille = static_cast<uint32_t>(n);
  e.crc = crc32c(octets, n);
  return e;
}

bool entree_valide(const EntreeFichier& e, int i) {
  char attendu[sizeof e.nom];
  nomme(attendu, i);
  return std::memcmp(e.nom, attendu, sizeof attendu) == 0 && e.taille <= taille_maximale(i);
}

bool correspond(const EntreeFichier& e, std::string_view octets) {
  // A different size settles it without computing the checksum.
  return octets.size() == e.taille && crc32c(octets.data(), octets.size()) == e.crc;
}
