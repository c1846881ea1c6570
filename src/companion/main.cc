// billetterie-donnees: checks the data files of billetterie, exports them
// as CSV files, or makes the invoices as PDF documents; never writes the
// data files.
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

#include "base/inert_text.h"
#include "companion/arguments.h"
#include "companion/export.h"
#include "dataset/failure.h"
#include "companion/history_commands.h"
#include "documents/invoices.h"
#include "outputs/sqlite_export.h"
#include "companion/verify.h"
#include "store/rescue_copy.h"
#include "companion/views.h"
#include "store/save_and_load.h"

namespace {

// Usage errors and file errors can share the status 2 (a missing file):
// their messages tell them apart.
constexpr int STATUT_USAGE = 2;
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

  const SourceFactures source{d.dossier, d.format.encodage, d.emetteur, d.emetteur_donne};
  try {
    switch (d.quoi) {
      case Demande::AIDE:
        std::cout << USAGE;
        return 0;
      case Demande::VERSION:
        std::cout << "billetterie-donnees " BILLETTERIE_VERSION "\n";
        return 0;
      case Demande::VERIFIER:
        return verifier(fichiers_dans(d.dossier), std::cout);
      case Demande::EXPORTER:
        if (!d.fichier_sqlite.empty())
          return exporter_sqlite(fichiers_dans(d.dossier), d.fichier_sqlite, d.format, std::cout,
                                 std::cerr);
        exporter(fichiers_dans(d.dossier), d.cible, d.format, std::cout);
        return 0;
      case Demande::HISTORIQUE:
        liste_historique(fichiers_dans(d.dossier), std::cout);
        return 0;
      case Demande::COMPARER:
        compare_historique(fichiers_dans(d.dossier), d.generation, d.generation2, std::cout);
        return 0;
      case Demande::RESTAURER: {
        // A session's entries not yet saved are in its rescue copy, which
        // it holds locked while it runs.
        Secours secours(dossier_secours(std::getenv("XDG_STATE_HOME"), std::getenv("HOME")),
                        nom_secours(chemin_absolu(d.dossier)), static_cast<long>(::getpid()));
        restaure_historique(fichiers_dans(d.dossier), d.generation, d.forcer, secours.copie_tenue(),
                            std::cout);
        return 0;
      }
      case Demande::FACTURE:
        return facture_pdf(source, d.numero_facture, d.fichier_pdf, std::cout);
      case Demande::FACTURES:
        return factures_pdf(source, LotFactures{d.mois, d.annee, d.dossier_pdf, d.un_seul_fichier},
                            std::cout);
      case Demande::LISTER:
        return lister(d, std::cout, std::cerr);
      case Demande::RAPPORT:
        return rapport(d, std::cout, std::cerr);
    }
  } catch (const EchecDonnees& e) {
    std::cout.flush();
    std::cerr << PROGRAMME << e.message << " (code " << e.code << ")\n";
    return e.code;
  }
  return 0;
}

void ecris_erreur(const char* ligne) {
  const std::string_view l(ligne);
  ssize_t ignore = ::write(STDERR_FILENO, l.data(), l.size());
  (void)ignore;
}

// The status of a run whose standard output could not be written, as for
// billetterie.
constexpr int STATUT_STDOUT_PERDU = 6;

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

int dernier_recours(int argc, char** argv) {
  try {
    return programme(argc, argv);
  } catch (const std::bad_alloc&) {
    std::cout.flush();
    ecris_erreur("billetterie-donnees : plus assez de memoire (code 110)\n");
  } catch (const std::exception& e) {
    std::cout.flush();
    std::cerr << PROGRAMME << "erreur interne : " << e.what() << " (code " << CODE_ECHEC_INTERNE
              << ")\n";
  } catch (...) {
    std::cout.flush();
    ecris_erreur("billetterie-donnees : erreur interne (code 110)\n");
  }
  return CODE_ECHEC_INTERNE;
}

}  // namespace

// The last resort: no exception ends the program with a status of its own.
int main(int argc, char** argv) { return statut_apres_stdout(dernier_recours(argc, argv)); }
