#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <string_view>

#include "base/exit_status.h"
#include "console/character_set.h"
#include "console/terminal_console.h"
#include "console/terminal_mode.h"
#include "shell/main_loop.h"
#include "shell/options.h"
#include "store/save_and_load.h"
#include "store/file_error.h"
#include "model/tables.h"

namespace {
// The tables live as long as the program, outside the stack.
Tables donnees;

// The lines of the last resort name its status; written out, so that the
// one for a lack of memory needs none.
static_assert(STATUT_ECHEC_INTERNE == 110);

// The line of the last resort, for what ended the program.
std::string ligne_d_echec(const std::exception& e) {
  if (dynamic_cast<const std::bad_alloc*>(&e) != nullptr)
    return "billetterie : plus assez de memoire, le programme s arrete (code 110).";
  return std::string("billetterie : erreur interne (") + e.what() +
         "), le programme s arrete (code 110).";
}

void ecris_erreur(std::string_view ligne) {
  ssize_t ignore = ::write(STDERR_FILENO, ligne.data(), ligne.size());
  (void)ignore;
}

int programme(int argc, char** argv) {
  const Options options = analyse_options(argc, argv);
  switch (options.quoi) {
    case Options::AIDE:
    case Options::VERSION:
      std::fputs(options.quoi == Options::AIDE ? USAGE_BILLETTERIE : VERSION_BILLETTERIE, stdout);
      if (std::fflush(stdout) != 0) stdout_perdu(errno);
      return STATUT_SUCCES;
    case Options::ERREUR:
      // The reason may quote the command line: written as plain text.
      std::fputs("billetterie : erreur d usage : ", stderr);
      std::fputs(options.erreur.c_str(), stderr);
      std::fputs(" (billetterie --help donne l usage)\n", stderr);
      return STATUT_USAGE;
    case Options::LANCE:
      break;
  }
  signal(SIGXFSZ, SIG_IGN);  // a file size limit fails the write: the save stops with 104
  if (!console_disponible()) {
    static const char msg[] =
        "billetterie : pas de console (entree ou sortie standard fermee).\n";
    ssize_t ignore = ::write(STDERR_FILENO, msg, sizeof msg - 1);
    (void)ignore;
    return STATUT_SANS_CONSOLE;
  }
  prends_jeu_de_caracteres();
  const Fichiers fichiers = fichiers_dans(DOSSIER_DONNEES);
  TerminalConsole con(options.couleurs);
  TravailNonEnregistre travail = travail_du_programme(fichiers, isatty(STDIN_FILENO) == 1);
  int statut;
  try {
    statut = demarre(con, donnees, fichiers, travail);
  } catch (const std::exception& e) {
    // What the console holds is written first, and the line starts one
    // of its own; the rescue copy stays, as at a file-error stop.
    con.erreur(ligne_d_echec(e));
    travail.en_quittant(con);
    statut = STATUT_ECHEC_INTERNE;
  }
  con.termine();
  return statut;
}

}  // namespace

// The last resort: no exception ends the program with a status of its
// own, and the terminal is put back whatever happened.
int main(int argc, char** argv) {
  try {
    return programme(argc, argv);
  } catch (const std::bad_alloc&) {
    restaure_terminal();
    ecris_erreur("billetterie : plus assez de memoire, le programme s arrete (code 110).\n");
  } catch (...) {
    restaure_terminal();
    ecris_erreur("billetterie : erreur interne, le programme s arrete (code 110).\n");
  }
  return STATUT_ECHEC_INTERNE;
}
