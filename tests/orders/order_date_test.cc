/*
 * Checks two date rules that go by year, then month, then day, a lower field counting only when
 * those above it are equal. avantspectacle returns its verdict and also writes trace lines, which
 * the scripted console captures to show the path taken; datable looks at the show's date alone.
 */
#include "orders/order_date.h"

#include <gtest/gtest.h>

#include "support/scripted_console.h"

TEST(DateRule, TraceLinesAndVerdict) {
  const date d{15, 6, 50};
  // An equal or earlier month is only looked at after -dev-1, the sign of equal years, and the day
  // after -dev-2, equal months. -dev-5, -dev-4 and -dev-3 stand for an earlier year, month and
  // day, and end the accepted traces.
  const struct {
    date commande;
    date spect;
    const char* trace;
    bool accepte;
  } cas[] = {
      {{20, 12, 49}, d, "-dev-5\n", true},                    // earlier year
      {{31, 5, 50}, d, "-dev-1\n-dev-4\n", true},             // earlier month
      {{14, 6, 50}, d, "-dev-1\n-dev-2\n-dev-3\n", true},     // the day before
      {{15, 6, 50}, d, "-dev-1\n-dev-2\n", false},            // the show's own date
      {{16, 6, 50}, d, "-dev-1\n-dev-2\n", false},            // later day
      {{1, 7, 50}, d, "-dev-1\n", false},                     // later month
      {{1, 1, 51}, d, "", false},                             // later year
      {{1, 1, 99}, {1, 1, 5}, "", false},                     // no century: 99 > 5
      {{31, 12, 0}, {1, 1, 5}, "-dev-5\n", true},
      {{0, 0, 0}, {0, 0, 0}, "-dev-1\n-dev-2\n", false},      // nothing is earlier
  };
  for (const auto& c : cas) {
    ScriptedConsole con;
    EXPECT_EQ(avantspectacle(con, c.commande, c.spect), c.accepte) << c.trace;
    EXPECT_EQ(con.texte(), c.trace);
    EXPECT_EQ(con.marque(), c.trace) << "no colour change";
  }
}

TEST(DateRule, AShowIsDatableWhenSomeDateComesBefore) {
  // Datable comes down to being later than 0/0/0 in that same order: -9/-9/7 passes on its year
  // alone, and 5/3/-1 fails on it.
  const struct {
    date spect;
    bool datable;
  } cas[] = {
      {{0, 0, 0}, false}, {{1, 0, 0}, true},  {{0, 1, 0}, true},   {{0, 0, 1}, true},
      {{5, 3, -1}, false}, {{0, -2, 0}, false}, {{-1, 0, 0}, false}, {{-9, -9, 7}, true},
  };
  for (const auto& c : cas)
    EXPECT_EQ(datable(c.spect), c.datable)
        << c.spect.jour << "/" << c.spect.mois << "/" << c.spect.annee;
}
