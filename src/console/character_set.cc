/*
 * Sets LC_CTYPE, with C.UTF-8 as the fallback also when setlocale itself fails.
 */
#include "console/character_set.h"

#include <clocale>
#include <cstring>

void prends_jeu_de_caracteres() {
  const char* ctype = std::setlocale(LC_CTYPE, "");
  if (ctype == nullptr || std::strcmp(ctype, "C") == 0 || std::strcmp(ctype, "POSIX") == 0)
    std::setlocale(LC_CTYPE, "C.UTF-8");
}
