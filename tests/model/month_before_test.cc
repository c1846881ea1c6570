#include "model/month_before.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

TEST(MonthBefore, TableOfDates) {
  constexpr int32_t MAX = std::numeric_limits<int32_t>::max();
  constexpr int32_t MIN = std::numeric_limits<int32_t>::min();
  // Order month and year, invoice month and year; whether the month test
  // passes, and whether the year test passes after it.
  const struct {
    int32_t mois_c, annee_c, mois_f, annee_f;
    bool mois, annee;
  } cas[] = {
      {2, 5, 3, 5, true, true},      // the month before
      {3, 5, 3, 5, false, true},     // the same month
      {4, 5, 3, 5, false, true},     // the month after
      {2, 4, 3, 5, true, false},     // month before, another year
      {2, 6, 3, 5, true, false},
      {11, 30, 12, 30, true, true},
      {12, 5, 1, 6, true, true},     // January bills December of the year before
      {12, 6, 1, 6, true, false},    // ... not December of its own year
      {0, 6, 1, 6, true, true},      // ... and month 0 of its own year (0 + 1 = 1)
      {0, 5, 1, 6, true, false},
      {12, 98, 1, 99, true, true},
      {12, 0, 1, 1, true, true},
      {0, 5, 0, 5, false, true},     // an invoice month 0 has no month before
      {12, 5, 0, 5, false, true},
      {11, 5, 0, 5, false, true},
      {MAX, MAX, 1, 0, false, false},  // loaded values at the limits
      {MAX, MAX, 12, MAX, false, true},
      {12, MAX, 1, MIN, true, false},
      {MIN, 5, 12, 5, false, true},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(testing::Message() << c.mois_c << "/" << c.annee_c << " on " << c.mois_f
                                    << "/" << c.annee_f);
    EXPECT_EQ(moisprecedent(c.mois_c, c.mois_f), c.mois);
    EXPECT_EQ(anneeconvient(c.mois_c, c.annee_c, c.mois_f, c.annee_f), c.annee);
  }
}

TEST(BilledMonth, NamesExactlyTheMonthThatTheScanBillsBesidesMonthZero) {
  for (int32_t mois = 1; mois <= 12; ++mois)
    for (int32_t annee : {0, 1, 30, 99}) {
      const auto billed = moisfacture(mois, annee);
      ASSERT_TRUE(billed);
      for (int32_t m = -1; m <= 13; ++m)
        for (int32_t a = -1; a <= 100; ++a)
          EXPECT_EQ(moisprecedent(m, mois) && anneeconvient(m, a, mois, annee),
                    (m == billed->mois && a == billed->annee) ||
                        (mois == 1 && m == 0 && a == annee))
              << m << "/" << a << " on " << mois << "/" << annee;
    }
  EXPECT_FALSE(moisfacture(0, 30));
  EXPECT_FALSE(moisfacture(13, 30));
}
