/*
 * Computes the checksum a byte at a time from a table built at compile time.
 */
#include "store/crc32.h"

#include <array>

namespace {

constexpr std::array<uint32_t, 256> TABLE = [] {
  std::array<uint32_t, 256> t{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    // Bits leave at the low end, so the polynomial is written bit-reversed.
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    t[i] = c;
  }
  return t;
}();

}  // namespace

uint32_t crc32(const void* octets, size_t n) {
  const auto* p = static_cast<const unsigned char*>(octets);
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) c = TABLE[(c ^ p[i]) & 0xFFu] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}
