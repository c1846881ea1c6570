// Numbers on a fixed number of digits, with their thousands apart, and as
// amounts in euros.
#include "base/number_text.h"

#include <gtest/gtest.h>

#include <climits>

TEST(NumberText, ZerosInFrontUpToTheWidthAndNoFurther) {
  const struct {
    int64_t n;
    std::string deux, quatre;
  } cas[] = {
      {0, "00", "0000"},        {7, "07", "0007"},      {10, "10", "0010"},
      {999, "999", "0999"},     {1000, "1000", "1000"}, {123456, "123456", "123456"},
      // A negative number as it is, never a zero before its sign.
      {-1, "-1", "-1"},         {-42, "-42", "-42"},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(deux_chiffres(c.n), c.deux) << c.n;
    EXPECT_EQ(quatre_chiffres(c.n), c.quatre) << c.n;
  }
}

TEST(NumberText, DigitsInGroupsOfThreeFromTheRightTheSignKept) {
  const struct {
    std::string nombre, groupe;
  } cas[] = {
      {"0", "0"},
      {"999", "999"},
      {"1000", "1_000"},
      {"123456", "123_456"},
      {"1234567", "1_234_567"},
      {"-100", "-100"},
      {"-1000", "-1_000"},
      // Wider than 64 bits: a sum of takings.
      {"13835058042397261827", "13_835_058_042_397_261_827"},
  };
  for (const auto& c : cas) EXPECT_EQ(par_milliers(c.nombre, "_"), c.groupe) << c.nombre;
  EXPECT_EQ(par_milliers(INT64_MIN, "_"), "-9_223_372_036_854_775_808");
  EXPECT_EQ(par_milliers(12500, INSECABLE_FINE), "12\xE2\x80\xAF" "500");
}

TEST(NumberText, AnAmountEndsWithANoBreakSpaceAndTheEuroSign) {
  EXPECT_EQ(en_euros(0, "_"), "0\xC2\xA0\xE2\x82\xAC");
  EXPECT_EQ(en_euros(-1234567, INSECABLE), "-1\xC2\xA0" "234\xC2\xA0" "567\xC2\xA0\xE2\x82\xAC");
  EXPECT_EQ(en_euros("12500", INSECABLE_FINE), "12\xE2\x80\xAF" "500\xC2\xA0\xE2\x82\xAC");
}
