/*
 * Checks how texts are stored with their length, how records are appended to the tables and which
 * record numbers are accepted. An append puts the record at the index given by the table's count
 * and raises that count by one, so a count outside the table has to stop it. Successful appends
 * are compared byte for byte; refused ones are checked on the count and, for a full table, on the
 * last record.
 */
#include "model/tables.h"

#include <gtest/gtest.h>

#include <cstring>

#include "support/tables_fixture.h"

TEST(StoredText, StoringAShorterTextKeepsTheOldTail) {
  texte champ{};
  ecriretexte(champ, "Cyrano de Bergerac");
  ecriretexte(champ, "Tosca");
  EXPECT_EQ(lecturetexte(champ), "Tosca");
  // Only the 5 new bytes replace the start of the 18 old ones, so "o de Bergerac" stays in the
  // array; longueur alone tells where the text ends.
  EXPECT_EQ(std::string(champ.car, 18), "Toscao de Bergerac");
  EXPECT_EQ(champ.car[18], '\0');

  ecriretexte(champ, std::string(300, 'z'));
  EXPECT_EQ(champ.longueur, 255);
  EXPECT_EQ(lecturetexte(champ), std::string(255, 'z'));

  // The explicit size 3 keeps the leading zero byte, which would otherwise end the literal at
  // length 0.
  std::string octets("\0\x01\xff", 3);
  ecriretexte(champ, octets);
  EXPECT_EQ(lecturetexte(champ), octets);
}

TEST(Appends, CopyTheWholeRecordAndCount) {
  auto t = tables_vides();
  spectacle s{};
  // With every byte set, memcmp notices any field that the append did not copy.
  std::memset(&s, 0xA5, sizeof s);
  inscrirespect(*t, s);
  EXPECT_EQ(t->finspect, 1);
  EXPECT_EQ(std::memcmp(&t->spectacles[0], &s, sizeof s), 0);

  comite c{};
  std::memset(&c, 0x5A, sizeof c);
  inscrirece(*t, c);
  inscrirece(*t, c);
  EXPECT_EQ(t->fince, 2);
  EXPECT_EQ(std::memcmp(&t->comites[1], &c, sizeof c), 0);

  sortie o{};
  std::memset(&o, 0x11, sizeof o);
  inscriresort(*t, o);
  EXPECT_EQ(t->finsort, 1);
  EXPECT_EQ(std::memcmp(&t->sorties[0], &o, sizeof o), 0);

  facture f{};
  std::memset(&f, 0x3C, sizeof f);
  inscrirefact(*t, f);
  inscrirefact(*t, f);
  EXPECT_EQ(t->finfact, 2);
  EXPECT_EQ(std::memcmp(&t->factures[1], &f, sizeof f), 0);
}

TEST(Appends, AFullTableOrABadCountIsLeftAlone) {
  auto t = tables_vides();
  spectacle s{};
  s.jour = 1;
  for (int i = 0; i < CAPACITE; ++i) inscrirespect(*t, s);
  EXPECT_EQ(t->finspect, CAPACITE);
  s.jour = 2;
  inscrirespect(*t, s);
  EXPECT_EQ(t->finspect, CAPACITE);
  EXPECT_EQ(t->spectacles[CAPACITE - 1].jour, 1);
  EXPECT_EQ(t->fince, 0);  // the next table was not touched

  // A count that is already out of range stays as it is: the append neither corrects it nor adds
  // to it.
  t->fince = -1;
  inscrirece(*t, comite{});
  EXPECT_EQ(t->fince, -1);
  t->finsort = 100000;
  inscriresort(*t, sortie{});
  EXPECT_EQ(t->finsort, 100000);
  t->finfact = CAPACITE;
  t->factures[CAPACITE - 1].montant = 5;
  inscrirefact(*t, facture{0, 6, 1, 1});
  EXPECT_EQ(t->finfact, CAPACITE);
  EXPECT_EQ(t->factures[CAPACITE - 1].montant, 5);
}

TEST(Designe, OnlyNumbersBelowTheCountAndInsideTheTable) {
  EXPECT_TRUE(designe(0, 1));
  EXPECT_FALSE(designe(1, 1));
  EXPECT_FALSE(designe(0, 0));
  EXPECT_FALSE(designe(-1, 5));
  EXPECT_TRUE(designe(512, 513));
  // 513 is below the count but past the last index, 512.
  EXPECT_FALSE(designe(513, 2000));
}
