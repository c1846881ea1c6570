// The console on standard input and output: SGR colours and the clear
// screen on a terminal only, canonical line reads, a one-key raw wait.
#pragma once

#include <string>

#include "console/console.h"

class TerminalConsole final : public Console {
 public:
  TerminalConsole();
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  void couleur(Couleur n) override;
  void efface() override;
  void ecris(std::string_view texte) override;
  bool lisligne(std::string& ligne, size_t limite = LIGNE_MAX) override;
  bool attendstouche() override;
  void erreur(std::string_view texte) override;

  // Flushes the output, resets the colour and restores the terminal mode.
  // Safe to call more than once.
  void termine();

 private:
  void transmet();
  // Next input byte, or -1 at end of input.
  int octet();
  bool lis_touche();

  std::string sortie_;
  std::string entree_;
  size_t lu_ = 0;
  bool fin_ = false;
  bool sortie_terminal_;
  bool entree_terminal_;
};

// True when file descriptors 0 and 1 are both open.
bool console_disponible();

// A text written on standard error when SIGINT, SIGTERM, SIGHUP or SIGQUIT
// ends the program, once the terminal is restored. It must live as long as
// the program; nullptr (the default) writes nothing.
void message_sur_signal(const char* texte);
