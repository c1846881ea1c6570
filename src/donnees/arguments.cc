#include "donnees/arguments.h"

#include "store/data_files.h"

const char* const USAGE =
    "Usage : billetterie-donnees [--dossier DOSSIER] verifier\n"
    "        billetterie-donnees [--dossier DOSSIER] exporter CIBLE\n"
    "        billetterie-donnees --help\n"
    "\n"
    "Verifie ou exporte les six fichiers de donnees de billetterie sans jamais\n"
    "les modifier, sous le meme verrou qu un chargement.\n"
    "\n"
    "  verifier           signale, une ligne chacun, les problemes du jeu de\n"
    "                     donnees, puis une ligne de bilan\n"
    "  exporter CIBLE     ecrit spectacles.csv, sorties.csv, comites.csv,\n"
    "                     commandes.csv et factures.csv dans le dossier CIBLE\n"
    "  --dossier DOSSIER  lit les donnees dans DOSSIER au lieu de\n"
    "                     Informatique/Kelvora/\n"
    "  --help             affiche cette aide\n"
    "\n"
    "Statut de sortie : 0 tout va bien ; 1 verifier a trouve un probleme ;\n"
    "2 erreur d usage (message \"erreur d usage\" sur la sortie d erreur) ;\n"
    "sinon le code d erreur de fichier de billetterie, avec une ligne sur la\n"
    "sortie d erreur : 2 fichier absent, 3 dossier absent, 5 acces refuse ou\n"
    "donnees verrouillees, 100 fichier trop court, 101 compte hors de 0 a 513,\n"
    "102 pas un fichier ordinaire, 103 a 107 autres echecs du systeme.\n";

Demande analyse(const std::vector<std::string>& arguments) {
  Demande d;
  bool dossier_donne = false;
  std::vector<std::string> mots;
  bool options = true;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    if (options && a == "--") {
      options = false;
    } else if (options && (a == "--help" || a == "-h")) {
      return Demande{};
    } else if (options && (a == "--dossier" || a.rfind("--dossier=", 0) == 0)) {
      if (dossier_donne) throw ErreurUsage{"--dossier est donne deux fois"};
      dossier_donne = true;
      if (a == "--dossier") {
        if (i + 1 == arguments.size()) throw ErreurUsage{"--dossier attend un dossier"};
        d.dossier = arguments[++i];
      } else {
        d.dossier = a.substr(sizeof "--dossier=" - 1);
      }
      if (d.dossier.empty()) throw ErreurUsage{"--dossier attend un dossier"};
    } else if (options && a.size() > 1 && a[0] == '-') {
      throw ErreurUsage{"option inconnue " + a};
    } else {
      mots.push_back(a);
    }
  }

  if (mots.empty()) throw ErreurUsage{"il manque l action, verifier ou exporter"};
  if (mots[0] == "verifier") {
    if (mots.size() != 1) throw ErreurUsage{"verifier ne prend pas d argument"};
    d.quoi = Demande::VERIFIER;
  } else if (mots[0] == "exporter") {
    if (mots.size() != 2 || mots[1].empty())
      throw ErreurUsage{"exporter attend un seul argument, le dossier des fichiers CSV"};
    d.quoi = Demande::EXPORTER;
    d.cible = mots[1];
  } else {
    throw ErreurUsage{"action inconnue " + mots[0] + ", ni verifier ni exporter"};
  }
  if (!dossier_donne) d.dossier = DOSSIER_DONNEES;
  if (d.dossier.back() != '/') d.dossier += '/';
  return d;
}
