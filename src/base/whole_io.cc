/*
 * Moves exactly n bytes through a descriptor, each call resuming where the last one stopped, until
 * none remain, a call fails or the file ends.
 */
#include "base/whole_io.h"

#include <unistd.h>

#include <cerrno>

IssueLecture litout(int fd, void* dest, size_t n) {
  char* p = static_cast<char*>(dest);
  while (n > 0) {
    const ssize_t k = ::read(fd, p, n);
    if (k < 0) {
      // Interrupted before any byte moved: p and n still hold, so the same call is repeated.
      if (errno == EINTR) continue;
      return IssueLecture{errno};
    }
    if (k == 0) return IssueLecture{0, true};
    p += k;
    n -= static_cast<size_t>(k);
  }
  return IssueLecture{};
}

int ecristout(int fd, const void* src, size_t n) {
  const char* p = static_cast<const char*>(src);
  while (n > 0) {
    const ssize_t k = ::write(fd, p, n);
    if (k < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // A write that takes nothing and reports nothing: treat as a full disk.
    if (k == 0) return ENOSPC;
    p += k;
    n -= static_cast<size_t>(k);
  }
  return 0;
}
