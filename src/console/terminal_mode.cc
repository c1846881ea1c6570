#include "console/terminal_mode.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "base/held_signals.h"
#include "base/whole_io.h"

namespace {

// Plain globals, so that a signal handler touches nothing but
// async-signal-safe state.
struct termios mode_initial;
bool mode_connu = false;
// The mode the program set (the key wait's, or the line editor's as it
// read it back), to put back after a stop. Written with SIGTSTP and
// SIGCONT held, read by their handlers.
struct termios mode_voulu;
volatile sig_atomic_t mode_voulu_connu = 0;
volatile sig_atomic_t mode_modifie = 0;
volatile sig_atomic_t couleur_a_remettre = 0;
// Set by the handlers, taken by attends_entree.
volatile sig_atomic_t a_redessiner = 0;
volatile sig_atomic_t redimensionne = 0;
// Set by every SIGCONT handled, so that the stop handler sees one that came
// while it was stopping.
volatile sig_atomic_t reprise_vue = 0;

const char RESET[] = "\x1b[0m";

// Set by the program, written by the handler of a signal that ends it.
std::atomic<const char*> message_signal{nullptr};
static_assert(std::atomic<const char*>::is_always_lock_free);


// Holds the signals whose handlers read or change the mode, for as long as
// it lives; with ttou, SIGTTOU too, so that a terminal call made in the
// background fails or succeeds but never stops the program.
class SignauxTenus {
 public:
  explicit SignauxTenus(bool ttou) {
    sigset_t s;
    sigemptyset(&s);
    sigaddset(&s, SIGTSTP);
    sigaddset(&s, SIGCONT);
    sigaddset(&s, SIGWINCH);
    if (ttou) sigaddset(&s, SIGTTOU);
    sigprocmask(SIG_BLOCK, &s, &avant_);
  }
  ~SignauxTenus() { sigprocmask(SIG_SETMASK, &avant_, nullptr); }
  SignauxTenus(const SignauxTenus&) = delete;
  SignauxTenus& operator=(const SignauxTenus&) = delete;
  const sigset_t& avant() const { return avant_; }

 private:
  sigset_t avant_;
};

bool premier_plan() { return tcgetpgrp(STDIN_FILENO) == getpgrp(); }

bool meme_mode(const struct termios& a, const struct termios& b) {
  if (a.c_iflag != b.c_iflag || a.c_oflag != b.c_oflag || a.c_cflag != b.c_cflag ||
      a.c_lflag != b.c_lflag)
    return false;
  for (size_t i = 0; i < NCCS; ++i)
    if (a.c_cc[i] != b.c_cc[i]) return false;
  return true;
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

// The mode found at start, unless the program is in the background and the
// terminal is no longer in the program's mode: the shell that took it back
// has set its own, which stays. Call with SIGTTOU held.
bool rends_mode_initial() {
  if (!premier_plan()) {
    struct termios lu;
    if (!mode_voulu_connu || tcgetattr(STDIN_FILENO, &lu) != 0 || !meme_mode(lu, mode_voulu))
      return true;
  }
  return applique(mode_initial);
}

// The program's mode again, when it is in the foreground and the terminal
// is in another one; true when it had to be put back. Call with SIGTTOU
// held.
bool reprend_mode() {
  struct termios lu;
  if (!mode_modifie || !mode_voulu_connu || !premier_plan() ||
      tcgetattr(STDIN_FILENO, &lu) != 0 || meme_mode(lu, mode_voulu))
    return false;
  applique(mode_voulu);
  return true;
}

void sur_signal(int sig) {
  restaure_terminal();
  if (const char* m = message_signal.load()) ecristout(STDERR_FILENO, m, std::strlen(m));
  signal(sig, SIG_DFL);
  raise(sig);
}

// A SIGCONT waiting came after the SIGTSTP being handled (each of the two
// drops the other while it waits): the program was stopped meanwhile by
// another signal, a read in the background for instance, and fg has
// already ended that stop.
bool reprise_en_attente() {
  sigset_t en_attente;
  return sigpending(&en_attente) == 0 && sigismember(&en_attente, SIGCONT) == 1;
}

// Stops the program until SIGCONT, unless one comes before the stop: the
// stop it was to end has already happened, and nothing would continue the
// program. SIGCONT is let through before the stop signal is sent, which
// would drop a SIGCONT waiting; one that comes after drops the stop.
void arrete(int sig) {
  struct sigaction moi;
  sigaction(sig, nullptr, &moi);
  signal(sig, SIG_DFL);
  sigset_t arret, reprise;
  sigemptyset(&arret);
  sigaddset(&arret, sig);
  sigemptyset(&reprise);
  sigaddset(&reprise, SIGCONT);
  reprise_vue = 0;
  sigprocmask(SIG_UNBLOCK, &reprise, nullptr);
  raise(sig);  // waits, held
  if (reprise_vue)
    signal(sig, SIG_IGN);  // drops it
  else
    sigprocmask(SIG_UNBLOCK, &arret, nullptr);  // stops here until SIGCONT
  sigprocmask(SIG_BLOCK, &arret, nullptr);
  sigprocmask(SIG_BLOCK, &reprise, nullptr);
  sigaction(sig, &moi, nullptr);
}

// Ctrl-Z: the mode found at start before the program stops, as the shell
// expects it. SIGTTOU and SIGWINCH are held here, and SIGCONT until the
// stop: when the shell has already taken the terminal back (the program's
// parent, make for instance, stopped first), a tcsetattr would otherwise
// stop the program a second time, inside this handler, to be stopped
// again by the raise once fg had continued it.
void sur_arret(int sig) {
  const int erreur = errno;
  if (!reprise_en_attente()) {
    if (mode_modifie) rends_mode_initial();
    arrete(sig);
  }
  // The shell wrote on the terminal meanwhile. The mode comes back at
  // once after fg; after bg, with the SIGCONT of a later fg.
  a_redessiner = 1;
  reprend_mode();
  errno = erreur;
}

// Every SIGCONT, the one of fg after a stop in the background included
// (after bg, or a read there that stopped the program): in the foreground,
// the program's mode if the terminal is in another one.
void sur_reprise(int) {
  const int erreur = errno;
  reprise_vue = 1;
  if (reprend_mode()) a_redessiner = 1;
  errno = erreur;
}

void sur_redimension(int) { redimensionne = 1; }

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
  {
    // SIGTTOU free: in the background, the change stops the program
    // until fg, as for any program that sets the terminal's mode there.
    SignauxTenus tenus(false);
    mode_voulu = brut;
    mode_voulu_connu = 1;
    mode_modifie = 1;
    if (applique(brut)) return true;
  }
  quitte_mode_touche();
  return false;
}

bool quitte_mode_touche() {
  if (!mode_modifie) return true;
  SignauxTenus tenus(true);
  if (!rends_mode_initial()) return false;
  mode_modifie = 0;
  return true;
}

void mode_prete() {
  if (!mode_connu) return;
  SignauxTenus tenus(false);
  mode_voulu_connu = 0;
  mode_modifie = 1;
}

void retiens_mode_en_vigueur() {
  struct termios lu;
  if (!mode_modifie || !premier_plan() || tcgetattr(STDIN_FILENO, &lu) != 0) return;
  SignauxTenus tenus(false);
  mode_voulu = lu;
  mode_voulu_connu = 1;
}

void remet_couleur_a_la_fin(bool oui) { couleur_a_remettre = oui ? 1 : 0; }

void message_sur_signal(const char* texte) { message_signal.store(texte); }

void installe_restauration() {
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sa.sa_handler = sur_signal;
  sigemptyset(&sa.sa_mask);
  for (int sig : {SIGTTOU, SIGTSTP, SIGCONT, SIGWINCH}) sigaddset(&sa.sa_mask, sig);
  for (int sig : SIGNAUX_DE_FIN) sigaction(sig, &sa, nullptr);
  signal(SIGPIPE, SIG_IGN);
  if (mode_connu) {
    // The read under way goes on after each of these; attends_entree
    // hears of them through its ppoll, which no SA_RESTART restarts.
    sa.sa_flags = SA_RESTART;
    // Stops, unless the shell that started the program has no job control.
    struct sigaction avant;
    if (sigaction(SIGTSTP, nullptr, &avant) == 0 && avant.sa_handler != SIG_IGN) {
      sa.sa_handler = sur_arret;
      sigaction(SIGTSTP, &sa, nullptr);
    }
    sa.sa_handler = sur_reprise;
    sigaction(SIGCONT, &sa, nullptr);
    sa.sa_handler = sur_redimension;
    sigaction(SIGWINCH, &sa, nullptr);
  }
  std::atexit(restaure_terminal);
}

void debut_lecture() {
  SignauxTenus tenus(false);
  a_redessiner = 0;
  redimensionne = 0;
}

int attends_entree() {
  SignauxTenus tenus(false);
  for (;;) {
    // Looked at with the signals held, then waited for with them let
    // through at once by ppoll: none can come in between unseen.
    int vu = 0;
    if (redimensionne) vu |= REDIMENSION;
    if (a_redessiner && premier_plan()) vu |= REPRISE;
    if (vu != 0) {
      if (vu & REDIMENSION) redimensionne = 0;
      if (vu & REPRISE) a_redessiner = 0;
      return vu;
    }
    struct pollfd p = {STDIN_FILENO, POLLIN, 0};
    const int r = ppoll(&p, 1, nullptr, &tenus.avant());
    if (r < 0 && errno == EINTR) continue;
    // Input and a signal at once: ppoll reports the input and leaves the
    // signal held; its handler runs now, and what it set is seen first.
    sigset_t en_attente;
    if (sigpending(&en_attente) == 0 && (sigismember(&en_attente, SIGTSTP) == 1 ||
                                         sigismember(&en_attente, SIGCONT) == 1 ||
                                         sigismember(&en_attente, SIGWINCH) == 1)) {
      sigset_t ici;
      sigprocmask(SIG_SETMASK, &tenus.avant(), &ici);
      sigprocmask(SIG_SETMASK, &ici, nullptr);
      continue;
    }
    if (r <= 0 || premier_plan()) return 0;
    // Input while in the background: the stop that a read would bring (to
    // the whole group, as the terminal does), here, where the SIGCONT that
    // ends it is heard. A group with no parent in the session is not
    // stopped (no SIGCONT then waits): its read fails.
    kill(0, SIGTTIN);
    if (sigpending(&en_attente) != 0 || sigismember(&en_attente, SIGCONT) != 1) return 0;
  }
}

void restaure_terminal() {
  if (couleur_a_remettre) {
    couleur_a_remettre = 0;
    ecristout(STDOUT_FILENO, RESET, sizeof RESET - 1);
  }
  quitte_mode_touche();
}
