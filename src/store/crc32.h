// CRC-32 (IEEE 802.3, the polynomial of zip and PNG) of a run of bytes.
#pragma once

#include <cstddef>
#include <cstdint>

uint32_t crc32(const void* octets, size_t n);
