// CRC-32C (Castagnoli, the checksum of iSCSI, ext4 and many storage
// engines) of a run of bytes: with the processor's CRC instruction where
// there is one, by tables elsewhere; the same value either way.
#pragma once

#include <cstddef>
#include <cstdint>

uint32_t crc32c(const void* octets, size_t n);
// The same by tables alone.
uint32_t crc32c_par_tables(const void* octets, size_t n);
