// SIGINT, SIGTERM, SIGHUP and SIGQUIT held back (blocked) while the object
// lives; the mask from before comes back after, and with it any signal
// that came meanwhile.
#pragma once

#include <signal.h>

class SignauxRetenus {
 public:
  SignauxRetenus() {
    sigset_t retenus;
    sigemptyset(&retenus);
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&retenus, sig);
    pthread_sigmask(SIG_BLOCK, &retenus, &avant_);
  }
  ~SignauxRetenus() { pthread_sigmask(SIG_SETMASK, &avant_, nullptr); }
  SignauxRetenus(const SignauxRetenus&) = delete;
  SignauxRetenus& operator=(const SignauxRetenus&) = delete;

 private:
  sigset_t avant_;
};
