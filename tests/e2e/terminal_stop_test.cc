// Ctrl-Z and fg under a job-control shell, with the program the child of a
// parent in its own process group that stops at once, as under make run:
// the shell may take the terminal back before the program's stop handler
// has run. After every fg the program runs, in its own mode, and draws its
// line again.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

#include "support/program.h"
#include "support/pty_session.h"

namespace {

const std::string PAUSE = "Appuyez sur une touche pour poursuivre\r\n";
// What the shell writes when it takes the terminal back, and on fg; and
// how the terminal shows it.
const std::string ARRETE = "[arrete]\n", REPRIS = "programme\n";
const std::string ARRETE_VU = "[arrete]\r\n", REPRIS_VU = "programme\r\n";

void ecris(int fd, const void* p, size_t n) {
  if (write(fd, p, n) != static_cast<ssize_t>(n)) _exit(124);
}

// The shell, as the session leader of the pseudo-terminal: starts the job
// (a parent that waits for the program, in a process group of its own with
// the program, in the foreground), tells the two pids on reponses, then
// carries out the orders read on ordres, one byte each, answering each
// with one byte ('o', or 'x' when the job ended instead of stopping):
// z  waits for the job to stop (Ctrl-Z is typed meanwhile), then takes the
//    terminal back and sets its own mode, as bash does;
// b  the same, but first: takes the terminal, then stops the job;
// t  takes the terminal, then sends the job SIGTSTP and at once SIGTTIN,
//    as the terminal does when the program reads in the background just
//    as it is stopped: the stop handler then runs only after fg;
// f  fg: gives the terminal to the job and continues it.
int coquille(int ordres, int reponses) {
  for (int sig : {SIGTTOU, SIGTTIN, SIGTSTP}) signal(sig, SIG_IGN);
  termios mode;
  int tube[2];
  if (tcgetattr(STDIN_FILENO, &mode) != 0 || pipe2(tube, O_CLOEXEC) != 0) return 125;
  const pid_t travail = fork();
  if (travail == 0) {
    setpgid(0, 0);
    tcsetpgrp(STDIN_FILENO, getpid());
    for (int sig : {SIGTTOU, SIGTTIN, SIGTSTP}) signal(sig, SIG_DFL);
    const pid_t p = fork();
    if (p == 0) {
      execl(BILLETTERIE_BIN, BILLETTERIE_BIN, nullptr);
      _exit(127);
    }
    ecris(tube[1], &p, sizeof p);
    int st = 0;
    while (waitpid(p, &st, 0) < 0 && errno == EINTR) {
    }
    _exit(0);
  }
  setpgid(travail, travail);
  tcsetpgrp(STDIN_FILENO, travail);
  pid_t ids[2] = {travail, 0};
  if (read(tube[0], &ids[1], sizeof ids[1]) != sizeof ids[1]) return 125;
  ecris(reponses, ids, sizeof ids);
  const auto reprend = [&] {
    tcsetpgrp(STDIN_FILENO, getpgrp());
    tcsetattr(STDIN_FILENO, TCSADRAIN, &mode);
    ecris(STDOUT_FILENO, ARRETE.data(), ARRETE.size());
  };
  const auto arret = [&] {
    int st = 0;
    pid_t r;
    while ((r = waitpid(travail, &st, WUNTRACED)) < 0 && errno == EINTR) {
    }
    return r == travail && WIFSTOPPED(st);
  };
  char ordre;
  while (read(ordres, &ordre, 1) == 1) {
    char reponse = 'o';
    if (ordre == 'z') {
      if (arret())
        reprend();
      else
        reponse = 'x';
    } else if (ordre == 'b') {
      reprend();
      killpg(travail, SIGTSTP);
      if (!arret()) reponse = 'x';
    } else if (ordre == 't') {
      reprend();
      killpg(travail, SIGTSTP);
      killpg(travail, SIGTTIN);
      if (!arret()) reponse = 'x';
    } else if (ordre == 'f') {
      ecris(STDOUT_FILENO, REPRIS.data(), REPRIS.size());
      tcsetpgrp(STDIN_FILENO, travail);
      killpg(travail, SIGCONT);
    }
    ecris(reponses, &reponse, 1);
  }
  return 0;
}

// The program's state letter in /proc (T when stopped).
char etat(pid_t pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
  std::string tout((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  const size_t fin = tout.rfind(')');
  return fin == std::string::npos || fin + 2 >= tout.size() ? '?' : tout[fin + 2];
}

class Travail {
 public:
  explicit Travail(const std::string& dossier) {
    if (pipe2(ordres_, O_CLOEXEC) != 0 || pipe2(reponses_, O_CLOEXEC) != 0)
      throw std::runtime_error("pipe2");
    session_ = std::make_unique<PtySession>(
        dossier, [this] { return coquille(ordres_[0], reponses_[1]); });
    close(ordres_[0]);
    close(reponses_[1]);
    pid_t ids[2] = {0, 0};
    if (!attends_reponse() || read(reponses_[0], ids, sizeof ids) != sizeof ids)
      throw std::runtime_error("no job");
    groupe_ = ids[0];
    programme_ = ids[1];
  }
  ~Travail() {
    if (groupe_ > 0) kill(-groupe_, SIGKILL);
    close(ordres_[1]);
    close(reponses_[0]);
  }
  Travail(const Travail&) = delete;
  Travail& operator=(const Travail&) = delete;

  PtySession& session() { return *session_; }
  void donne(char ordre) { ecris(ordres_[1], &ordre, 1); }
  // The shell's answer to the last order; '?' when none came in time.
  char reponse() {
    char r = '?';
    if (attends_reponse() && read(reponses_[0], &r, 1) != 1) r = '?';
    return r;
  }
  char ordre(char o) {
    donne(o);
    return reponse();
  }
  // Waits, with a generous limit, until the program is stopped or not.
  bool attends_arret(bool arrete) {
    const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while ((etat(programme_) == 'T') != arrete)
      if (std::chrono::steady_clock::now() > fin) return false;
    return true;
  }

 private:
  bool attends_reponse() {
    pollfd p = {reponses_[0], POLLIN, 0};
    return poll(&p, 1, 10000) == 1;
  }
  int ordres_[2] = {-1, -1};
  int reponses_[2] = {-1, -1};
  std::unique_ptr<PtySession> session_;
  pid_t groupe_ = -1;
  pid_t programme_ = -1;
};

}  // namespace

TEST(TerminalStop, CtrlZAndFgUnderAParentNeverLeaveTheProgramStopped) {
  DossierTemporaire d;
  Travail t(d.chemin());
  PtySession& s = t.session();
  ASSERT_TRUE(s.attends("votre choix?\r\n"));
  for (int i = 0; i < 450; ++i) {
    // Stopped in the line being typed or at the key wait, in turn: by
    // Ctrl-Z typed, the shell taking the terminal back after the program's
    // handler ran; by the shell taking it back before the handler runs;
    // by a read in the background that overtakes the stop, so that the
    // handler runs only after fg.
    const char arret = "zbt"[i % 3];
    const bool pause = i / 3 % 2 == 1;
    const size_t debut = s.recu().size();
    if (pause) {
      s.envoie("77\r");
      ASSERT_TRUE(s.attends(PAUSE)) << i;
      ASSERT_TRUE(s.attends_touche()) << i;
    } else {
      s.envoie("7");
      ASSERT_TRUE(s.attends("7")) << i;
    }
    if (arret == 'z') {
      t.donne('z');
      s.envoie("\x1a");
      ASSERT_EQ(t.reponse(), 'o') << i;
    } else {
      ASSERT_EQ(t.ordre(arret), 'o') << i;
    }
    ASSERT_TRUE(t.attends_arret(true)) << i;
    ASSERT_EQ(t.ordre('f'), 'o') << i;
    ASSERT_TRUE(t.attends_arret(false)) << "cycle " << i << ": stopped after fg";
    if (!pause) {
      // The editor's mode again, and the 7 typed before the stop still
      // there: 77 is no choice, 7 would be. Without the editor, Ctrl-Z
      // typed makes the terminal drop the line typed so far.
      if (BILLETTERIE_EDITION) {
        ASSERT_TRUE(s.attends_touche()) << i;
      }
      s.envoie(BILLETTERIE_EDITION || arret != 'z' ? "7\r" : "77\r");
      ASSERT_TRUE(s.attends(PAUSE)) << i;
      ASSERT_TRUE(s.attends_touche()) << i;
    } else {
      ASSERT_TRUE(s.attends_touche()) << "cycle " << i << ": the key wait's mode after fg";
    }
    ASSERT_EQ(s.recu().find("cas 7", debut), std::string::npos) << i;
    s.envoie(" ");
    ASSERT_TRUE(s.attends("votre choix?\r\n")) << i;
  }
}

TEST(TerminalStop, AfterFgThePromptAndTheTypedTextAreDrawnAgain) {
  // Without the editor, Ctrl-Z typed makes the terminal drop the line
  // typed so far: 2 is read instead of 12.
  const struct {
    const char* choix;  // what leads to the prompt
    std::string invite, reponse, reponse_canonique;
  } cas[] = {
      {"", "", "cas 12\r\n", "cas 2\r\n"},
      {"4\r", "numero ? ", " Ce numero n est pas disponible.", " Ce numero n est pas disponible."},
  };
  for (const auto& c : cas) {
    DossierTemporaire d;
    Travail t(d.chemin());
    PtySession& s = t.session();
    ASSERT_TRUE(s.attends("votre choix?\r\n"));
    s.envoie(c.choix);
    ASSERT_TRUE(s.attends(c.invite)) << c.invite;
    s.envoie("1");
    ASSERT_TRUE(s.attends("1"));
    t.donne('z');
    s.envoie("\x1a");
    ASSERT_EQ(t.reponse(), 'o');
    ASSERT_TRUE(s.attends(ARRETE_VU));
    ASSERT_EQ(t.ordre('f'), 'o');
    ASSERT_TRUE(s.attends(REPRIS_VU));
    const size_t apres = s.recu().rfind(REPRIS_VU) + REPRIS_VU.size();
    if (BILLETTERIE_EDITION) {
      // Before any key: the editor draws the prompt and the line again.
      EXPECT_TRUE(s.attends(c.invite + "1")) << c.invite << s.recu().substr(apres);
      s.envoie("2\r");
      ASSERT_TRUE(s.attends(c.reponse)) << c.invite << s.recu().substr(apres);
    } else {
      // The prompt again, and nothing else before the next key.
      s.envoie("2\r");
      ASSERT_TRUE(s.attends(c.reponse_canonique)) << c.invite;
      EXPECT_EQ(s.recu().substr(apres, c.invite.size() + 3), c.invite + "2\r\n")
          << s.recu().substr(apres);
    }
  }
}
