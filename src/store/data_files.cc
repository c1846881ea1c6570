/*
 * Builds each path by plain joining, with no separator added; the order must follow the members of
 * Fichiers.
 */
#include "store/data_files.h"

Fichiers lie(const std::string& dossier) {
  return Fichiers{dossier,
                  dossier + "fspectacles.txt",
                  dossier + "fcomites.txt",
                  dossier + "fcommandes.txt",
                  dossier + "ffactures.txt",
                  dossier + "fsorties.txt",
                  dossier + "nombres.txt"};
}
