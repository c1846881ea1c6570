// Runs the real program on a pseudo-terminal, to see what only a terminal
// shows: colour sequences, the clear screen, the key wait, the mode restored.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <functional>
#include <string>

#include "support/program.h"

class PtySession {
 public:
  // Starts the program in dossier, on a new pseudo-terminal, with TERM set
  // to xterm, NO_COLOR unset, HOME set to dossier, then the environment
  // changed by env, and these arguments.
  explicit PtySession(const std::string& dossier,
                      const std::string& programme = BILLETTERIE_BIN,
                      const Environnement& env = {},
                      const std::vector<std::string>& arguments = {});
  // Runs enfant in the child instead, as the session leader of a new
  // pseudo-terminal, in dossier, with the same environment; the child ends
  // with what it returns.
  PtySession(const std::string& dossier, const std::function<int()>& enfant,
             const Environnement& env = {});
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  void envoie(const std::string& octets);
  // Sends the signal to the program.
  void signale(int sig);
  // Gives the window this size, as a terminal does when it is resized: the
  // foreground process group gets SIGWINCH.
  void fenetre(unsigned short lignes, unsigned short colonnes);
  // Reads until everything read so far contains attendu (from the position
  // of the last match on), or the time runs out; true when found.
  bool attends(const std::string& attendu, double limite = 5.0);
  // Everything the program wrote so far.
  const std::string& recu() const { return recu_; }
  // Waits for the program to end; reads the rest of its output.
  // Returns the wait status, or -1 after the time limit.
  int fin(double limite = 5.0);
  // The terminal's mode as the program left it.
  termios mode() const;
  // Waits until the program has switched the terminal out of canonical
  // mode for its key wait; true when it did in time.
  bool attends_touche(double limite = 5.0);

 private:
  void lance(const std::string& dossier, const Environnement& env,
             const std::function<int()>& enfant);
  void lis(int ms);
  int maitre_ = -1;
  pid_t pid_ = -1;
  std::string recu_;
  size_t curseur_ = 0;
};
