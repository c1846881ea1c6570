// billetterie-donnees: checks the data files of billetterie, exports them,
// lists them, reports on them, makes the invoices as PDF documents, and
// shows and restores the save history; it writes the data files only to
// restore an earlier set. What it can do is the table of actions
// (companion/actions.cc).
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "base/exit_status.h"
#include "base/inert_text.h"
#include "companion/actions.h"
#include "companion/command_line.h"
#include "dataset/failure.h"

namespace {

constexpr const char* PROGRAMME = "billetterie-donnees : ";

int programme(int argc, char** argv) {
  // Piped, one buffer holds the help and most lists whole, so that a
  // standard output that cannot be written fails at the last flush, whose
  // errno names the cause.
  if (::isatty(STDOUT_FILENO) != 1) {
    static char tampon[1 << 16];
    std::setvbuf(stdout, tampon, _IOFBF, sizeof tampon);
  }
  signal(SIGXFSZ, SIG_IGN);  // a file size limit fails the write: the export stops with 104
  Demande d;
  try {
    d = analyse(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
  } catch (const ErreurUsage& e) {
    std::cerr << PROGRAMME << "erreur d usage : " << inerte(e.message, INERTE_TERMINAL)
              << " (billetterie-donnees --help donne l usage)\n";
    return STATUT_USAGE;
  }

  try {
    if (d.aide) {
      std::cout << usage();
      return STATUT_SUCCES;
    }
    if (d.version) {
      std::cout << "billetterie-donnees " BILLETTERIE_VERSION "\n";
      return STATUT_SUCCES;
    }
    return d.action->lance(d, std::cout, std::cerr);
  } catch (const EchecDonnees& e) {
    std::cout.flush();
    std::cerr << PROGRAMME << e.message << " (code " << e.code << ")\n";
    return e.code;
  }
}

void ecris_erreur(const char* ligne) {
  const std::string_view l(ligne);
  ssize_t ignore = ::write(STDERR_FILENO, l.data(), l.size());
  (void)ignore;
}

// What was written reached standard output, to its end; else status 6 and
// one line, but for a reader that went away.
int statut_apres_stdout(int statut) {
  errno = 0;
  if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0 && std::cout.good()) return statut;
  const int err = errno;
  if (err == EPIPE) return STATUT_STDOUT_PERDU;
  ecris_erreur(err == ENOSPC || err == EDQUOT
                   ? "billetterie-donnees : la sortie standard ne peut pas etre ecrite (disque "
                     "plein).\n"
               : err == EIO
                   ? "billetterie-donnees : la sortie standard ne peut pas etre ecrite (erreur "
                     "d entree-sortie).\n"
                   : "billetterie-donnees : la sortie standard ne peut pas etre ecrite.\n");
  return STATUT_STDOUT_PERDU;
}

// The lines of the last resort write the status as text: they must not
// allocate.
static_assert(STATUT_ECHEC_INTERNE == 110);

int dernier_recours(int argc, char** argv) {
  try {
    return programme(argc, argv);
  } catch (const std::bad_alloc&) {
    std::cout.flush();
    ecris_erreur("billetterie-donnees : plus assez de memoire (code 110)\n");
  } catch (const std::exception& e) {
    std::cout.flush();
    std::cerr << PROGRAMME << "erreur interne : " << e.what() << " (code " << STATUT_ECHEC_INTERNE
              << ")\n";
  } catch (...) {
    std::cout.flush();
    ecris_erreur("billetterie-donnees : erreur interne (code 110)\n");
  }
  return STATUT_ECHEC_INTERNE;
}

}  // namespace

// The last resort: no exception ends the program with a status of its own.
int main(int argc, char** argv) { return statut_apres_stdout(dernier_recours(argc, argv)); }
