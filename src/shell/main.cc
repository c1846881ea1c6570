#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "console/terminal_console.h"
#include "shell/main_loop.h"
#include "shell/options.h"
#include "store/data_files.h"
#include "store/file_system.h"
#include "store/tables.h"

namespace {
// The tables live as long as the program, outside the stack.
Tables donnees;

constexpr int SORTIE_USAGE = 2;
}  // namespace

int main(int argc, char** argv) {
  const Options options = lis_options(argc, argv);
  switch (options.quoi) {
    case Options::AIDE:
    case Options::VERSION:
      std::fputs(options.quoi == Options::AIDE ? USAGE_BILLETTERIE : VERSION_BILLETTERIE, stdout);
      if (std::fflush(stdout) != 0) sortie_perdue(errno);
      return 0;
    case Options::ERREUR:
      // The reason may quote the command line: written as plain text.
      std::fputs("billetterie : erreur d usage : ", stderr);
      std::fputs(options.erreur.c_str(), stderr);
      std::fputs(" (billetterie --help donne l usage)\n", stderr);
      return SORTIE_USAGE;
    case Options::LANCE:
      break;
  }
  signal(SIGXFSZ, SIG_IGN);  // a file size limit fails the write: the save stops with 104
  if (!console_disponible()) {
    static const char msg[] =
        "billetterie : pas de console (entree ou sortie standard fermee).\n";
    ssize_t ignore = ::write(STDERR_FILENO, msg, sizeof msg - 1);
    (void)ignore;
    return 1;
  }
  const Fichiers fichiers = fichiers_dans(DOSSIER_DONNEES);
  TerminalConsole con(options.couleurs);
  Protection protection = protection_du_programme(fichiers, isatty(STDIN_FILENO) == 1);
  dirige_avertissements([&con](std::string_view ligne) { con.erreur(ligne); });
  const int statut = demarre(con, donnees, fichiers, protection);
  dirige_avertissements(nullptr);
  con.termine();
  return statut;
}
