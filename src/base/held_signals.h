// SIGINT, SIGTERM, SIGHUP and SIGQUIT held back (blocked) while the object
// lives; the mask from before comes back after, and with it any signal
// that came meanwhile.
#pragma once

#include <signal.h>

#include <array>

// The signals that end the program, which it answers by putting the
// terminal back and leaving its rescue copy.
inline constexpr std::array<int, 4> SIGNAUX_DE_FIN = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

class SignauxRetenus {
 public:
  SignauxRetenus() {
    sigset_t retenus;
    sigemptyset(&retenus);
    for (int sig : SIGNAUX_DE_FIN) sigaddset(&retenus, sig);
    pthread_sigmask(SIG_BLOCK, &retenus, &avant_);
  }
  ~SignauxRetenus() { pthread_sigmask(SIG_SETMASK, &avant_, nullptr); }
  SignauxRetenus(const SignauxRetenus&) = delete;
  SignauxRetenus& operator=(const SignauxRetenus&) = delete;

 private:
  sigset_t avant_;
};
