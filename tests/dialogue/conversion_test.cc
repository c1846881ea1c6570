/*
 * Checks the conversion of a whole text into a 32-bit signed number, in decimal, in hexadecimal
 * after $ or in binary after %, with no value for anything else.
 */
#include "dialogue/conversion.h"

#include <gtest/gtest.h>

TEST(Conversion, AcceptsAndRefuses) {
  // $ and % give a bit pattern, so $FFFFFFFF is -1, while decimal 2147483648 is out of range.
  // Leading zeros do not count towards the width.
  const struct {
    const char* texte;
    std::optional<int32_t> attendu;
  } cas[] = {
      {"7", 7},
      {"  \t7", 7},
      {"+5", 5},
      {"-3", -3},
      {"007", 7},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"$1F", 31},
      {"$1f", 31},
      {"%101", 5},
      {"$FFFFFFFF", -1},
      {"$80000000", INT32_MIN},
      {"-$80000000", INT32_MIN},
      {"-$1", -1},
      {"$000000001", 1},
      {"%11111111111111111111111111111111", -1},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"$100000000", std::nullopt},
      {"%111111111111111111111111111111111", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"+", std::nullopt},
      {"$", std::nullopt},
      {"7 ", std::nullopt},
      {"12abc", std::nullopt},
      {"+-1", std::nullopt},
      {"- 1", std::nullopt},
      {"%102", std::nullopt},
      {"$G", std::nullopt},
      {"1.5", std::nullopt},
  };
  for (const auto& c : cas) EXPECT_EQ(convertis(c.texte), c.attendu) << c.texte;
  // The explicit length keeps the NUL in the text; as a plain C string this would be "1" and
  // accepted.
  EXPECT_EQ(convertis(std::string_view("1\0", 2)), std::nullopt);
}
