/*
 * Compares the whole developer display with the five counts, on empty tables and then with a
 * different value in each, so that swapped lines would show.
 */
#include "shell/dev_mode.h"

#include <gtest/gtest.h>

#include "support/scripted_console.h"
#include "support/records_builder.h"

TEST(Modedev, TenLinesInTheCountsOrder) {
  auto t = tables_vides();
  ScriptedConsole con;
  modedev(con, *t);
  EXPECT_EQ(con.texte(), "finspect\n0\nfince\n0\nfincomm\n0\nfinfact\n0\nfinsort\n0\n");

  t->finspect = 2;
  t->fince = 1;
  t->fincomm = 513;
  // A count below zero is printed as it stands.
  t->finfact = -7;
  t->finsort = 3;
  ScriptedConsole con2;
  modedev(con2, *t);
  EXPECT_EQ(con2.texte(), "finspect\n2\nfince\n1\nfincomm\n513\nfinfact\n-7\nfinsort\n3\n");
  EXPECT_EQ(con2.marque().find('{'), std::string::npos);  // sets no colour
}
