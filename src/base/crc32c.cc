/*
 * Computes CRC-32C over a run of bytes. Both entry points start the register at all ones and
 * invert it at the end. crc32c runs the SSE4.2 loop where the processor has it and the table loop
 * otherwise, while crc32c_par_tables goes straight to the tables.
 */
#include "base/crc32c.h"

#include <array>
#include <cstring>

namespace {

constexpr uint32_t POLYNOME = 0x82F63B78u;  // reflected

// Eight tables: eight bytes a step.
constexpr std::array<std::array<uint32_t, 256>, 8> TABLES = [] {
  std::array<std::array<uint32_t, 256>, 8> t{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? POLYNOME ^ (c >> 1) : c >> 1;
    t[0][i] = c;
  }
  // Entry t[k][i] is byte i followed by k zero bytes, made by pushing the entry of table k - 1
  // through one more zero byte. Table 0 must therefore be complete first.
  for (uint32_t i = 0; i < 256; ++i)
    for (int k = 1; k < 8; ++k) t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFFu];
  return t;
}();

uint32_t par_tables(uint32_t c, const unsigned char* p, size_t n) {
  while (n >= 8) {
    uint64_t v;
    std::memcpy(&v, p, 8);  // little-endian, as the records
    v ^= c;
    // The first byte in memory has seven more after it in this step, hence table 7; the last has
    // none, hence table 0.
    c = TABLES[7][v & 0xFF] ^ TABLES[6][(v >> 8) & 0xFF] ^ TABLES[5][(v >> 16) & 0xFF] ^
        TABLES[4][(v >> 24) & 0xFF] ^ TABLES[3][(v >> 32) & 0xFF] ^ TABLES[2][(v >> 40) & 0xFF] ^
        TABLES[1][(v >> 48) & 0xFF] ^ TABLES[0][v >> 56];
    p += 8;
    n -= 8;
  }
  while (n-- > 0) c = TABLES[0][(c ^ *p++) & 0xFFu] ^ (c >> 8);
  return c;
}

#if defined(__x86_64__)
__attribute__((target("sse4.2"))) uint32_t par_instruction(uint32_t c, const unsigned char* p,
                                                           size_t n) {
  uint64_t c64 = c;
  while (n >= 8) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    c64 = __builtin_ia32_crc32di(c64, v);
    p += 8;
    n -= 8;
  }
  c = static_cast<uint32_t>(c64);
  while (n-- > 0) c = __builtin_ia32_crc32qi(c, *p++);
  return c;
}
#endif

}  // namespace

uint32_t crc32c(const void* octets, size_t n) {
  const auto* p = static_cast<const unsigned char*>(octets);
#if defined(__x86_64__)
  static const bool instruction = __builtin_cpu_supports("sse4.2");
  if (instruction) return ~par_instruction(~0u, p, n);
#endif
  return ~par_tables(~0u, p, n);
}

uint32_t crc32c_par_tables(const void* octets, size_t n) {
  return ~par_tables(~0u, static_cast<const unsigned char*>(octets), n);
}
