/*
 * Turns the command line into an Options value and prints nothing itself. Words are read from left
 * to right: --help, --version or the first mistake ends the reading at once, while --couleur is
 * noted and reading goes on. Mistakes come back as kind ERREUR with a short text for the caller to
 * print.
 */
#include "shell/options.h"

#include <getopt.h>

#include <cstring>

const char* const USAGE_BILLETTERIE =
    "Usage : billetterie [--couleur=QUAND]\n"
    "        billetterie --help | --version\n"
    "\n"
    "Billetterie des comites d entreprise : spectacles, sorties, comites,\n"
    "commandes et factures du mois, au clavier. Tapez le numero d un choix du\n"
    "menu puis Entree ; 0 quitte sans enregistrer, 10 enregistre les donnees\n"
    "dans Informatique/Kelvora/ sous le dossier de travail, 11 les charge.\n"
    "\n"
    "  --couleur=QUAND  auto (par defaut) : couleurs sur un terminal, sauf si\n"
    "                   NO_COLOR est non vide ou TERM absent ou dumb ;\n"
    "                   toujours ; jamais\n"
    "  --help           affiche cette aide\n"
    "  --version        affiche le nom et la version\n"
    "\n"
    "Sur un terminal, ce qui est saisi et pas encore enregistre est garde dans\n"
    "une copie de secours, proposee au demarrage suivant ; 0 et 11 demandent\n"
    "confirmation avant de perdre ces saisies.\n"
    "\n"
    "Environnement : NO_COLOR non vide, pas de couleur ; TERM absent ou dumb,\n"
    "aucune sequence d echappement (ni couleur, ni effacement de l ecran, ni\n"
    "edition de ligne) ; XDG_STATE_HOME (sinon HOME/.local/state) : le dossier\n"
    "billetterie/ de la copie de secours.\n"
    "\n"
    "Statut de sortie : 0 choix 0 ou fin de l entree au menu ou a une pause ;\n"
    "1 pas de console ; 2 erreur d usage, ou fichier a charger absent ;\n"
    "3 dossier de donnees absent ; 4 fin de l entree au milieu d une saisie ;\n"
    "5 acces refuse ou donnees verrouillees ; 100 a 107 autres erreurs de\n"
    "fichier ; 108 journal d un enregistrement interrompu illisible ou abime ;\n"
    "109 fichier de donnees qui ne correspond pas a ce journal.\n";

// Joined by the compiler from adjacent literals, so BILLETTERIE_VERSION must be defined as a
// quoted string.
const char* const VERSION_BILLETTERIE = "billetterie " BILLETTERIE_VERSION "\n";

namespace {

Options erreur(std::string texte) {
  Options o;
  o.quoi = Options::ERREUR;
  o.erreur = std::move(texte);
  return o;
}

}  // namespace

Options analyse_options(int argc, char** argv) {
  // Long-only options are numbered from 256, above any character code, so they cannot collide with
  // 'h', ':' or the 1 that marks an operand.
  enum { COULEUR = 256, VERSION };
  static const option longues[] = {
      {"couleur", required_argument, nullptr, COULEUR},
      {"help", no_argument, nullptr, 'h'},
      {"version", no_argument, nullptr, VERSION},
      {nullptr, 0, nullptr, 0},
  };
  Options o;
  // Silences getopt's own messages; the texts built below replace them.
  opterr = 0;
  // With the GNU getopt, 0 rather than 1 forces a full restart, so a second call would start
  // afresh.
  optind = 0;
  // '-': operands come back in order as 1; ':': a missing argument is ':'.
  for (int c; (c = getopt_long(argc, argv, "-:h", longues, nullptr)) != -1;) {
    const char* mot = argv[optind - 1];
    switch (c) {
      case 'h':
        // What follows is not read: "--help x" gives the help, but "x --help" is an error because
        // x comes first.
        o.quoi = Options::AIDE;
        return o;
      case VERSION:
        o.quoi = Options::VERSION;
        return o;
      case COULEUR:
        if (std::strcmp(optarg, "auto") == 0)
          o.couleurs = Couleurs::AUTO;
        else if (std::strcmp(optarg, "toujours") == 0)
          o.couleurs = Couleurs::TOUJOURS;
        else if (std::strcmp(optarg, "jamais") == 0)
          o.couleurs = Couleurs::JAMAIS;
        else
          return erreur(std::string("--couleur attend auto, toujours ou jamais, pas ") + optarg);
        // Reading continues, so with several --couleur options the last one wins.
        break;
      case 1:
        return erreur(std::string("argument inattendu ") + optarg);
      case ':':
        return erreur("--couleur attend auto, toujours ou jamais");
      default:
        // optopt holds the character of an unknown short option, but it is also set when a long
        // option is given an argument it does not take; the "--" prefix tells the two apart.
        if (optopt != 0 && std::strncmp(mot, "--", 2) != 0)
          return erreur(std::string("option inconnue -") + static_cast<char>(optopt));
        if (optopt != 0) {
          // Keeps the part before "=": "--help=oui" is reported as "--help".
          const std::string nom(mot, std::strcspn(mot, "="));
          return erreur(nom + " ne prend pas d argument");
        }
        return erreur(std::string("option inconnue ") + mot);
    }
  }
  // getopt stops at a bare "--" and leaves the words after it unread; they are refused like other
  // operands.
  if (optind < argc) return erreur(std::string("argument inattendu ") + argv[optind]);
  return o;
}
