/*
 * Builds the data files' fingerprint through the given file system, so that two of them can be
 * compared field by field. A failed look leaves the default entry, so a name missing both times
 * compares equal.
 */
#include "store/fingerprint.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdint>

namespace {

// Saturated at the ends of the range (years before 1678 or after 2261),
// where a product would overflow.
int64_t nanosecondes(const timespec& t) {
  constexpr int64_t MILLIARD = 1000000000;
  // One second below the quotient leaves room for the nanoseconds: 9223372035 seconds plus
  // 999999999 ns still fits.
  constexpr int64_t LIMITE = INT64_MAX / MILLIARD - 1;
  const int64_t s = static_cast<int64_t>(t.tv_sec);
  if (s > LIMITE) return INT64_MAX;
  if (s < -LIMITE) return INT64_MIN;
  return s * MILLIARD + t.tv_nsec;
}

}  // namespace

Empreinte empreinte(const Fichiers& f, SystemeFichiers& sys) {
  Empreinte e;
  for (int i = 0; i < NB_FICHIERS; ++i) {
    struct stat st;
    if (sys.examine(AT_FDCWD, f.chemin(i).c_str(), st) != 0) continue;
    e.fichiers[i] = {true,
                     static_cast<uint64_t>(st.st_dev),
                     static_cast<uint64_t>(st.st_ino),
                     static_cast<int64_t>(st.st_size),
                     nanosecondes(st.st_mtim),
                     nanosecondes(st.st_ctim)};
  }
  return e;
}
