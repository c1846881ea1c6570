// A file descriptor owned by one object: closed when it goes, unless it
// was given away; a close whose failure matters is asked for by name.
#pragma once

#include <unistd.h>

#include <cerrno>
#include <utility>

class Descripteur {
 public:
  Descripteur() = default;
  explicit Descripteur(int fd) : fd_(fd) {}
  ~Descripteur() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descripteur(Descripteur&& autre) noexcept : fd_(autre.libere()) {}
  Descripteur& operator=(Descripteur&& autre) noexcept {
    if (this != &autre) {
      if (fd_ >= 0) ::close(fd_);
      fd_ = autre.libere();
    }
    return *this;
  }
  Descripteur(const Descripteur&) = delete;
  Descripteur& operator=(const Descripteur&) = delete;

  int fd() const { return fd_; }
  bool ouvert() const { return fd_ >= 0; }
  explicit operator bool() const { return ouvert(); }

  // Gives the descriptor away: the caller closes it.
  int libere() { return std::exchange(fd_, -1); }

  // Closes now, for a caller that must know whether the close failed (a
  // file just written: the last error of a write may show only here).
  // 0, or the errno of the failure. The descriptor is gone either way.
  int ferme() {
    if (fd_ < 0) return 0;
    const int r = ::close(std::exchange(fd_, -1));
    return r == 0 ? 0 : errno;
  }

 private:
  int fd_ = -1;
};
