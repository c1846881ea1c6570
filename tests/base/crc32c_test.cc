#include "base/crc32c.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// One bit at a time, straight from the definition.
uint32_t reference(const std::string& s) {
  uint32_t c = ~0u;
  for (unsigned char o : s) {
    c ^= o;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0x82F63B78u ^ (c >> 1) : c >> 1;
  }
  return ~c;
}

}  // namespace

TEST(Crc32c, MatchesTheDefinitionByEitherWay) {
  EXPECT_EQ(crc32c("123456789", 9), 0xE3069283u);  // the published check value
  std::mt19937 alea(7);
  for (size_t n : {0u, 1u, 7u, 8u, 9u, 63u, 1000u, 4099u}) {
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(alea());
    EXPECT_EQ(crc32c(s.data(), n), reference(s)) << n;
    EXPECT_EQ(crc32c_par_tables(s.data(), n), reference(s)) << n;
  }
}
