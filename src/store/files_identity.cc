/*
 * Takes the data files' fingerprint straight from lstat, without opening them. A link is described
 * by itself, not by its target, and a name that cannot be examined leaves its entry as Empreinte
 * initialised it.
 */
#include "store/files_identity.h"

#include <sys/stat.h>

namespace {

int64_t nanosecondes(const timespec& t) {
  return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

}  // namespace

Empreinte empreinte(const Fichiers& f) {
  Empreinte e;
  for (int i = 0; i < NB_FICHIERS; ++i) {
    struct stat st;
    if (::lstat(f.chemin(i).c_str(), &st) != 0) continue;
    e.fichiers[i] = {true,
                     static_cast<uint64_t>(st.st_dev),
                     static_cast<uint64_t>(st.st_ino),
                     static_cast<int64_t>(st.st_size),
                     nanosecondes(st.st_mtim),
                     nanosecondes(st.st_ctim)};
  }
  return e;
}
