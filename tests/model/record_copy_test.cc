// A record built by value and copied whole into a table keeps every field.
// GCC 12 at -O2 dropped the stores of such a copy (RTL dead store
// elimination, with another copy of the same record alive beside it): the
// build turns that pass off for GCC before 13, and this is the case that
// shows it.
#include <gtest/gtest.h>

#include <string>

#include "model/records.h"
#include "support/tables_fixture.h"

namespace {

spectacle bati(std::string_view nom, int32_t jour, int32_t mois, int32_t annee) {
  spectacle s{};
  ecriretexte(s.nom, nom);
  ecriretexte(s.lieu, "");
  s.jour = jour;
  s.mois = mois;
  s.annee = annee;
  s.resteb = s.totalb = 12;
  return s;
}

spectacle& range(Tables& t, const spectacle& s) { return t.spectacles[t.finspect++] = s; }

}  // namespace

TEST(RecordCopy, ARecordCopiedIntoATableKeepsItsFields) {
  auto t = tables_vides();
  range(*t, bati("Tosca", 10, 6, 24));
  {
    const spectacle autre = bati("Tosca", 10, 6, 24);
    EXPECT_EQ(autre.jour, 10);
  }
  const std::string apres("/ailleurs/");
  EXPECT_EQ(t->spectacles[0].jour, 10) << apres;
  EXPECT_EQ(t->spectacles[0].mois, 6);
  EXPECT_EQ(t->spectacles[0].annee, 24);
  EXPECT_EQ(t->spectacles[0].resteb, 12);
}
