/*
 * Drives a child process through the master side of a pseudo-terminal. Both constructors end in
 * the same fork, and whatever the child writes is gathered in one growing buffer by a single short
 * read step, which sending, searching and waiting all call. Output therefore advances only while
 * one of these methods runs.
 */
#include "support/pty_session.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <vector>

PtySession::PtySession(const std::string& dossier, const std::string& programme,
                       const Environnement& env, const std::vector<std::string>& arguments) {
  std::vector<char*> argv{const_cast<char*>(programme.c_str())};
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // execv returns only on failure, so 127 is the status of a program that could not be started.
  lance(dossier, env, [&] {
    execv(programme.c_str(), argv.data());
    return 127;
  });
}

PtySession::PtySession(const std::string& dossier, const std::function<int()>& enfant,
                       const Environnement& env) {
  lance(dossier, env, enfant);
}

void PtySession::lance(const std::string& dossier, const Environnement& env,
                       const std::function<int()>& enfant) {
  pid_ = forkpty(&maitre_, nullptr, nullptr, nullptr);
  if (pid_ < 0) throw std::runtime_error("forkpty");
  if (pid_ == 0) {
    if (chdir(dossier.c_str()) != 0) _exit(127);
    // A terminal that shows colours and escape sequences, whatever the
    // tests run in; no file of the real home directory.
    applique({"TERM=xterm", "NO_COLOR", "HOME=" + dossier});
    // Applied second, so that a test can override the settings above, TERM or HOME included.
    applique(env);
    _exit(enfant());
  }
}

PtySession::~PtySession() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (maitre_ >= 0) close(maitre_);
}

void PtySession::envoie(const std::string& octets) {
  // In small pieces, reading the echo in between, so that neither side of
  // the terminal fills up and blocks.
  size_t fait = 0;
  // 600 bytes go out as 256, 256 and 88, if each write takes its whole piece.
  while (fait < octets.size()) {
    const size_t n = std::min<size_t>(256, octets.size() - fait);
    ssize_t k = write(maitre_, octets.data() + fait, n);
    if (k <= 0) return;
    fait += static_cast<size_t>(k);
    lis(0);
  }
}

void PtySession::signale(int sig) {
  if (pid_ > 0) kill(pid_, sig);
}

void PtySession::fenetre(unsigned short lignes, unsigned short colonnes) {
  const winsize w = {lignes, colonnes, 0, 0};
  ioctl(maitre_, TIOCSWINSZ, &w);
}

void PtySession::lis(int ms) {
  pollfd p = {maitre_, POLLIN, 0};
  if (poll(&p, 1, ms) <= 0) return;
  char tampon[4096];
  ssize_t k = read(maitre_, tampon, sizeof tampon);
  // An error or end of file adds nothing and is not reported; callers rely on their own time
  // limits.
  if (k > 0) recu_.append(tampon, static_cast<size_t>(k));
}

bool PtySession::attends(const std::string& attendu, double limite) {
  const auto fin = std::chrono::steady_clock::now() +
                   std::chrono::milliseconds(static_cast<long>(limite * 1000));
  for (;;) {
    // The cursor moves past each match, so one occurrence satisfies one call: in "ok ok", two
    // searches for "ok" leave it at 2, then 5. The search precedes the time check, so text already
    // received is found even with a limit of 0.
    size_t pos = recu_.find(attendu, curseur_);
    if (pos != std::string::npos) {
      curseur_ = pos + attendu.size();
      return true;
    }
    if (std::chrono::steady_clock::now() > fin) return false;
    lis(50);
  }
}

int PtySession::fin(double limite) {
  const auto fin = std::chrono::steady_clock::now() +
                   std::chrono::milliseconds(static_cast<long>(limite * 1000));
  int st = 0;
  while (std::chrono::steady_clock::now() < fin) {
    // Reading goes on during the wait, since a child blocked on a full terminal would never end.
    lis(20);
    pid_t r = waitpid(pid_, &st, WNOHANG);
    if (r == pid_) {
      // The child has been reaped and its number may be reused, so signale and the destructor must
      // no longer send to it.
      pid_ = -1;
      for (int i = 0; i < 5; ++i) lis(10);
      return st;
    }
  }
  return -1;
}

termios PtySession::mode() const {
  termios m{};
  tcgetattr(maitre_, &m);
  return m;
}

bool PtySession::attends_touche(double limite) {
  const auto fin = std::chrono::steady_clock::now() +
                   std::chrono::milliseconds(static_cast<long>(limite * 1000));
  while (std::chrono::steady_clock::now() < fin) {
    if (!(mode().c_lflag & ICANON)) return true;
    // Paces the polling and keeps the output drained, so that the program can get as far as its
    // key wait.
    lis(5);
  }
  return false;
}
