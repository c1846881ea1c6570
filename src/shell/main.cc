#include <signal.h>
#include <unistd.h>


#include "console/terminal_console.h"
#include "shell/main_loop.h"
#include "store/data_files.h"
#include "store/tables.h"

namespace {
// The tables live as long as the program, outside the stack.
Tables donnees;
}  // namespace

int main() {
  signal(SIGXFSZ, SIG_IGN);  // a file size limit fails the write: the save stops with 104
  if (!console_disponible()) {
    static const char msg[] =
        "billetterie : pas de console (entree ou sortie standard fermee).\n";
    ssize_t ignore = ::write(STDERR_FILENO, msg, sizeof msg - 1);
    (void)ignore;
    return 1;
  }
  const Fichiers fichiers = fichiers_dans(DOSSIER_DONNEES);
  TerminalConsole con;
  const int statut = demarre(con, donnees, fichiers);
  con.termine();
  return statut;
}
