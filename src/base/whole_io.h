// Reading and writing a whole image with one system call, repeated only
// when the system hands back less than asked (a signal, a size limit).
#pragma once

#include <cstddef>

// What a read of exactly n bytes gave: every byte, a file that ended
// before them, or a failure.
struct IssueLecture {
  int err = 0;                  // the errno of a failure
  bool fin_prematuree = false;  // the file ended before n bytes (err is 0)
  bool entiere() const { return err == 0 && !fin_prematuree; }
};

// Reads exactly n bytes.
IssueLecture litout(int fd, void* dest, size_t n);

// Writes exactly n bytes. 0, or the errno of the failure.
int ecristout(int fd, const void* src, size_t n);
