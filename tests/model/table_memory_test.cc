// The one description of the five tables against the Tables struct: each
// entry's records, count and record size are that table's own.
#include "model/table_memory.h"

#include <gtest/gtest.h>

#include <string>

#include "support/tables_fixture.h"

TEST(TableDescription, EachEntryIsItsOwnTablesRecordsAndCount) {
  auto t = tables_vides();
  // The same tables through a const reference, so the loop checks debut_table and comptes_de
  // against the same addresses for a read-only and for a writable Tables.
  const Tables& lu = *t;
  // Row i is what index i must describe, so the order of the rows matters: two tables exchanged in
  // the description fail here on the address, even if their record sizes agreed.
  const struct {
    const void* debut;
    const int32_t* compte;
    size_t taille;
    std::string fichier;
  } attendu[NB_TABLES] = {
      {t->spectacles, &t->finspect, sizeof t->spectacles[0], "fspectacles.txt"},
      {t->comites, &t->fince, sizeof t->comites[0], "fcomites.txt"},
      {t->commandes, &t->fincomm, sizeof t->commandes[0], "fcommandes.txt"},
      {t->factures, &t->finfact, sizeof t->factures[0], "ffactures.txt"},
      {t->sorties, &t->finsort, sizeof t->sorties[0], "fsorties.txt"},
  };
  for (int i = 0; i < NB_TABLES; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(static_cast<const void*>(debut_table(*t, i)), attendu[i].debut);
    EXPECT_EQ(static_cast<const void*>(debut_table(lu, i)), attendu[i].debut);
    EXPECT_EQ(comptes_de(*t)[i], attendu[i].compte);
    EXPECT_EQ(comptes_de(lu)[i], attendu[i].compte);
    EXPECT_EQ(taille_enregistrement(i), attendu[i].taille);
    EXPECT_EQ(nom_fichier(i), attendu[i].fichier);
    EXPECT_EQ(capacite(i), CAPACITE);
  }
  EXPECT_EQ(nom_fichier(INDEX_NOMBRES), std::string("nombres.txt"));
  // Five int32_t counts of 4 bytes each make 20.
  EXPECT_EQ(TAILLE_NOMBRES, 20u);
}

TEST(TableDescription, ComptesAZeroEmptiesEveryTableAndNothingElse) {
  auto t = tables_vides();
  // The old counts are in range, negative and past the capacity, since the reset must not depend
  // on them. The two fields set after them would show a reset that wiped more than the counts.
  t->finspect = 3;
  t->fince = -1;
  t->fincomm = 513;
  t->finfact = 7;
  t->finsort = 100000;
  t->spectacles[0].jour = 4;
  t->factcour.montant = 9;
  comptes_a_zero(*t);
  for (int i = 0; i < NB_TABLES; ++i) EXPECT_EQ(*comptes_de(*t)[i], 0) << i;
  EXPECT_EQ(t->spectacles[0].jour, 4);
  EXPECT_EQ(t->factcour.montant, 9);
}
