// The terminal's mode and the one way back to it. The key wait enters its
// mode and leaves it through one pair of functions; every exit (the end of
// the program, exit(), SIGINT, SIGTERM, SIGHUP, SIGQUIT) goes through
// restaure_terminal, which resets the colour and puts back the mode found
// at start.
#pragma once

#include <termios.h>

// Keeps standard input's mode, as found at start. False when standard
// input is no terminal.
bool retiens_mode();
// The terminal's end-of-file character in that mode, or _POSIX_VDISABLE.
cc_t caractere_fin();

// The key wait's mode: non-canonical, without echo, one byte at a time.
// False, with the mode found at start still in force, when the terminal
// refused it.
bool entre_mode_touche();
// Back to the mode found at start. False when the terminal refused; any
// exit then tries again.
bool quitte_mode_touche();
// The line editor sets modes of its own while it reads: an exit meanwhile
// puts the mode found at start back. Ended by quitte_mode_touche.
void mode_prete();
// Keeps the mode now in force (the line editor's) as the one to put back
// when the program goes on after a stop. Does nothing in the background,
// where the mode in force may be the shell's.
void retiens_mode_en_vigueur();

// Whether an exit writes ESC[0m: only when colours are written.
void remet_couleur_a_la_fin(bool oui);
// Installs the handlers of SIGINT, SIGTERM, SIGHUP and SIGQUIT and the
// atexit function, all of which call restaure_terminal; ignores SIGPIPE.
// On a terminal, a stop (Ctrl-Z) puts the mode found at start back before
// the program stops, and the program's own mode comes back once it goes on
// in the foreground (at once after fg; after bg, when it is brought to the
// foreground later). No terminal call of these handlers ever stops the
// program (SIGTTOU is held), and none changes the mode of a terminal that
// the shell has taken back and set a mode of its own on. Call after
// retiens_mode.
void installe_restauration();

// What a read of standard input hears of while it waits.
enum Evenement : int {
  REPRISE = 1,      // the program went on in the foreground after a stop
                    // that let the shell write: the line is to be drawn
                    // again
  REDIMENSION = 2,  // the window changed size
};
// A line read starts: what came before it needs nothing done.
void debut_lecture();
// Waits until standard input has a byte to read (or its end, or an error,
// which the read then tells) and returns 0, or returns the Evenement bits
// that came first. In the background it lets the terminal stop the
// program (SIGTTIN) rather than read, so that it sees the REPRISE of fg.
int attends_entree();
// A text written on standard error when SIGINT, SIGTERM, SIGHUP or SIGQUIT
// ends the program, once the terminal is restored. It must live as long as
// the program; nullptr (the default) writes nothing.
void message_sur_signal(const char* texte);
// Resets the colour and puts back the mode found at start; writes nothing
// but one write and calls only async-signal-safe functions, so a signal
// handler may call it. Safe to call more than once.
void restaure_terminal();
