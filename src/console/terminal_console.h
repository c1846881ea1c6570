// The console on standard input and output: SGR colours and the clear
// screen on a terminal that shows them, lines read with the line editor
// on a terminal (canonical reads without one), a one-key raw wait.
#pragma once

#include <memory>
#include <string>

#include "base/exit_status.h"
#include "console/console.h"
#include "console/line_editor.h"

// When colours are written: auto on a terminal that shows them (standard
// output a terminal, TERM set and not "dumb", NO_COLOR unset or empty),
// or always, or never.
enum class Couleurs { AUTO, TOUJOURS, JAMAIS };

class TerminalConsole final : public Console {
 public:
  explicit TerminalConsole(Couleurs couleurs = Couleurs::AUTO);
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  void couleur(Couleur n) override;
  void efface() override;
  void ecris(std::string_view texte) override;
  void ecrisdonnee(std::string_view texte) override;
  bool lisligne(std::string& ligne, size_t limite = LIGNE_MAX) override;
  bool attendstouche() override;
  // On a terminal, the line starts a line of its own and is broken
  // between words at the terminal's width.
  void erreur(std::string_view texte) override;
  size_t largeur() const override;

  // Flushes the output, resets the colour and restores the terminal mode.
  // Safe to call more than once.
  void termine();

 private:
  void transmet();
  bool lis_edite(std::string& ligne, size_t limite);
  // Next input byte, or -1 at end of input.
  int octet();
  bool lis_touche();

  std::string tampon_;
  std::string entree_;
  size_t lu_ = 0;
  bool fin_ = false;
  bool couleurs_;
  bool efface_;
  bool vers_terminal_;
  bool entree_terminal_;
  // The terminal's cursor is at the start of a line, as far as the output
  // and the echo of what was typed tell.
  bool debut_ligne_ = true;
  // The last line of the prompt of the line being read without the editor,
  // shown again after fg.
  std::string invite_;
  std::unique_ptr<EditeurLigne> editeur_;
};

// Ends the program at once with STATUT_STDOUT_PERDU, the terminal restored, and
// one line on the error output, but for a reader that went away (EPIPE).
[[noreturn]] void stdout_perdu(int err);

// True when file descriptors 0 and 1 are both open.
bool console_disponible();
