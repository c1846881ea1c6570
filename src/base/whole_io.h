// Reading and writing a whole image with one system call, repeated only
// when the system hands back less than asked (a signal, a size limit).
#pragma once

#include <cstddef>

// Result of litout when the file ends before n bytes.
inline constexpr int FIN_PREMATUREE = -1;

// Reads exactly n bytes. 0, FIN_PREMATUREE, or the errno of the failure.
int litout(int fd, void* dest, size_t n);

// Writes exactly n bytes. 0, or the errno of the failure.
int ecristout(int fd, const void* src, size_t n);
