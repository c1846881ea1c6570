#include "console/terminal_mode.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

// Plain globals, so that a signal handler touches nothing but
// async-signal-safe state.
struct termios mode_initial;
bool mode_connu = false;
volatile sig_atomic_t mode_modifie = 0;
volatile sig_atomic_t couleur_a_remettre = 0;

const char RESET[] = "\x1b[0m";

// Set by the program, written by the handler of a signal that ends it.
std::atomic<const char*> message_signal{nullptr};
static_assert(std::atomic<const char*>::is_always_lock_free);

void ecris_tout(int fd, const char* p, size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return;
    }
    p += w;
    n -= static_cast<size_t>(w);
  }
}

// Sets the mode and reads it back: tcsetattr succeeds when it made any one
// of the changes, so only the read-back tells that all were made.
bool applique(const struct termios& voulu) {
  while (tcsetattr(STDIN_FILENO, TCSANOW, &voulu) != 0)
    if (errno != EINTR) return false;
  struct termios lu;
  if (tcgetattr(STDIN_FILENO, &lu) != 0) return false;
  return lu.c_lflag == voulu.c_lflag && lu.c_iflag == voulu.c_iflag &&
         lu.c_oflag == voulu.c_oflag && lu.c_cc[VMIN] == voulu.c_cc[VMIN] &&
         lu.c_cc[VTIME] == voulu.c_cc[VTIME];
}

void sur_signal(int sig) {
  restaure_terminal();
  if (const char* m = message_signal.load()) ecris_tout(STDERR_FILENO, m, std::strlen(m));
  signal(sig, SIG_DFL);
  raise(sig);
}

// Ctrl-Z: the mode found at start while the program is stopped, as the
// shell expects it; the mode in force at the stop again when it goes on.
void sur_arret(int sig) {
  const int erreur = errno;
  struct termios courant;
  const bool a_remettre = mode_modifie && tcgetattr(STDIN_FILENO, &courant) == 0;
  if (a_remettre) applique(mode_initial);
  struct sigaction moi;
  sigaction(sig, nullptr, &moi);
  signal(sig, SIG_DFL);
  sigset_t arret;
  sigemptyset(&arret);
  sigaddset(&arret, sig);
  raise(sig);
  sigprocmask(SIG_UNBLOCK, &arret, nullptr);  // stops here until SIGCONT
  sigprocmask(SIG_BLOCK, &arret, nullptr);
  sigaction(sig, &moi, nullptr);
  if (a_remettre) applique(courant);
  errno = erreur;
}

}  // namespace

bool retiens_mode() {
  mode_connu = isatty(STDIN_FILENO) == 1 && tcgetattr(STDIN_FILENO, &mode_initial) == 0;
  return mode_connu;
}

cc_t caractere_fin() { return mode_connu ? mode_initial.c_cc[VEOF] : _POSIX_VDISABLE; }

bool entre_mode_touche() {
  if (!mode_connu) return false;
  struct termios brut = mode_initial;
  brut.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  brut.c_cc[VMIN] = 1;
  brut.c_cc[VTIME] = 0;
  mode_modifie = 1;
  if (applique(brut)) return true;
  quitte_mode_touche();
  return false;
}

bool quitte_mode_touche() {
  if (!mode_modifie) return true;
  if (!applique(mode_initial)) return false;
  mode_modifie = 0;
  return true;
}

void mode_prete() {
  if (mode_connu) mode_modifie = 1;
}

void remet_couleur_a_la_fin(bool oui) { couleur_a_remettre = oui ? 1 : 0; }

void message_sur_signal(const char* texte) { message_signal.store(texte); }

void installe_restauration() {
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sa.sa_handler = sur_signal;
  sigemptyset(&sa.sa_mask);
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaction(sig, &sa, nullptr);
  signal(SIGPIPE, SIG_IGN);
  // Stops, unless the shell that started the program has no job control.
  struct sigaction avant;
  if (mode_connu && sigaction(SIGTSTP, nullptr, &avant) == 0 && avant.sa_handler != SIG_IGN) {
    sa.sa_handler = sur_arret;
    sa.sa_flags = SA_RESTART;  // the read under way goes on after the stop
    sigaction(SIGTSTP, &sa, nullptr);
  }
  std::atexit(restaure_terminal);
}

void restaure_terminal() {
  if (couleur_a_remettre) {
    couleur_a_remettre = 0;
    ecris_tout(STDOUT_FILENO, RESET, sizeof RESET - 1);
  }
  quitte_mode_touche();
}
