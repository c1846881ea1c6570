/*
 * Checks that empreinte tells saves from loads: it stays equal across a load and differs after
 * each save, even one of unchanged tables.
 */
#include "store/files_identity.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/program.h"
#include "support/tables_fixture.h"

TEST(Empreinte, ASaveElsewhereChangesItALoadDoesNot) {
  DossierTemporaire d;
  std::filesystem::create_directories(d.sous("donnees"));
  const Fichiers f = fichiers_dans(d.sous("donnees/"));
  const Empreinte vide = empreinte(f);
  // The directory exists but is empty, so missing files must give entries, not a stop.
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
