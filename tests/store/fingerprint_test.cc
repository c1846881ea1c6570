#include "store/fingerprint.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>

#include "support/program.h"
#include "support/tables_fixture.h"

TEST(Fingerprint, ASaveElsewhereChangesItALoadDoesNot) {
  DossierTemporaire d;
  std::filesystem::create_directories(d.sous("donnees"));
  const Fichiers f = fichiers_dans(d.sous("donnees/"));
  const Empreinte vide = empreinte(f);
  for (const EmpreinteFichier& e : vide.fichiers) EXPECT_FALSE(e.existe);

  auto t = tables_vides();
  enregistrer(*t, f);
  const Empreinte apres = empreinte(f);
  EXPECT_NE(apres, vide);
  for (const EmpreinteFichier& e : apres.fichiers) EXPECT_TRUE(e.existe);

  charger(*t, f);
  EXPECT_EQ(empreinte(f), apres);

  // The same bytes saved again are other files.
  enregistrer(*t, f);
  EXPECT_NE(empreinte(f), apres);
}

// A file time far beyond what nanoseconds since 1970 hold is kept at the
// end of the range, with no overflow.
TEST(Fingerprint, FileTimesFarOffAreKeptAtTheEndsOfTheRange) {
  DossierTemporaire d;
  std::filesystem::create_directories(d.sous("donnees"));
  const Fichiers f = fichiers_dans(d.sous("donnees/"));
  enregistrer(*tables_vides(), f);
  const struct {
    time_t secondes;
    int64_t attendu;
  } cas[] = {
      {time_t{10'000'000'000}, INT64_MAX},   // the year 2286
      {time_t{-10'000'000'000}, INT64_MIN},  // the year 1653
      {time_t{1'700'000'000}, int64_t{1'700'000'000} * 1'000'000'000},
  };
  for (const auto& c : cas) {
    const timespec temps[2] = {{c.secondes, 0}, {c.secondes, 0}};
    struct stat st;
    if (::utimensat(AT_FDCWD, f.chemin(0).c_str(), temps, 0) != 0 ||
        ::stat(f.chemin(0).c_str(), &st) != 0 || st.st_mtime != c.secondes)
      continue;  // a file system that keeps no such time
    EXPECT_EQ(empreinte(f).fichiers[0].modification, c.attendu) << c.secondes;
  }
}
