// The help of billetterie-donnees, from the table of actions and the table
// of options.
#include <string>

#include "companion/actions.h"
#include "companion/command_line.h"
#include "companion/options.h"
#include "model/records.h"

// Builds the whole help as one string: the synopses, the purpose, the actions' help, the options'
// help, then the fixed text on common options and exit statuses.
std::string usage() {
  std::string r;
  const auto ligne = [&r](const std::string& l) {
    // A leading blank marks the continuation of a synopsis, which gets the margin but not the
    // program's name. The margin is eight blanks, the width of "Usage : ", which goes only before
    // the first line, while r is still empty.
    if (l.starts_with(' ')) r += "        " + l;
    else r += (r.empty() ? "Usage : " : "        ") + std::string("billetterie-donnees ") + l;
    r += '\n';
  };
  for (const ActionDecrite& a : actions()) {
    // An action without a synopsis is left out here only; its help text is still added below.
    if (a.synopsis == nullptr) continue;
    const std::string s = a.synopsis;
    // Every synopsis must end with a line end. "a\nb\n" gives "a" from 0 to 1, "b" from 2 to 3,
    // then debut is 4, the size, and the loop stops. Without the last one, fin would be npos and
    // fin + 1 would wrap to 0.
    for (size_t debut = 0, fin; debut < s.size(); debut = fin + 1) {
      fin = s.find('\n', debut);
      ligne(s.substr(debut, fin - debut));
    }
  }
  ligne("--help | --version");
  r +=
      "\n"
      "Verifie ou exporte les six fichiers de donnees de billetterie sans jamais\n"
      "les modifier, sous le meme verrou qu un chargement ; montre et restaure les\n"
      "jeux que les enregistrements ont remplaces.\n"
      "\n";
  for (const ActionDecrite& a : actions()) r += a.aide;
  // A row with a null help, such as --sqlite, is still an option but has no lines here.
  for (const OptionDecrite& o : options_decrites())
    if (o.aide != nullptr) r += o.aide;
  r +=
      "  --dossier DOSSIER  lit les donnees dans DOSSIER au lieu de\n"
      "                     Informatique/Kelvora/\n"
      "  --help             affiche cette aide\n"
      "  --version          affiche le nom et la version\n"
      "\n"
      "Statut de sortie : 0 tout va bien ; 1 verifier a trouve un probleme ;\n"
      "2 erreur d usage (message \"erreur d usage\" sur la sortie d erreur) ;\n"
      "sinon le code d erreur de fichier de billetterie, avec une ligne sur la\n"
      "sortie d erreur : 2 fichier absent, 3 dossier absent, 5 acces refuse ou\n"
      "donnees verrouillees, 100 fichier trop court, 101 compte hors de 0 a " +
      std::to_string(CAPACITE) +
      ",\n"
      "102 pas un fichier ordinaire, 103 a 107 autres echecs du systeme,\n"
      "108 journal d un enregistrement interrompu illisible ou abime, 109 fichier\n"
      "de donnees qui ne correspond pas a ce journal.\n"
      "facture(s) : 1 total des lignes different du montant enregistre (rien\n"
      "n est ecrit pour cette facture) ; 120 pas de facture de ce numero ; 121 le\n"
      "comite de la facture n existe plus ; 122 donnees que verifier refuse ;\n"
      "123 programme construit sans cairo ni pango ; 124 fichier emetteur illisible.\n"
      "exporter --sqlite : 125 programme construit sans SQLite.\n"
      "rapport --image : 123 programme construit sans cairo ni pango.\n";
  return r;
}
