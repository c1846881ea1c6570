/*
 * Turns the words of the command line into a Demande, or throws ErreurUsage with the reason.
 * analyse works in two passes: getopt_long first gathers the options into the Demande and the
 * other words into a list, then the words choose the action and are checked against the options
 * seen. The second pass has to wait for the first, because options may come before or after the
 * action. getopt_long keeps its state in globals, so two calls of analyse must not run at the same
 * time.
 */
#include "donnees/arguments.h"

#include <getopt.h>

#include <cstring>

#include "donnees/encoding.h"
#include "store/save_and_load.h"

// Nothing ties this text to LONGUES or to the checks in analyse: an option or action changed there
// has to be changed here by hand.
const char* const USAGE =
    "Usage : billetterie-donnees [--dossier DOSSIER] verifier\n"
    "        billetterie-donnees [--dossier DOSSIER] [--encodage CODE] [--tableur]\n"
    "                            [--brut] exporter CIBLE\n"
    "        billetterie-donnees [--dossier DOSSIER] historique\n"
    "        billetterie-donnees [--dossier DOSSIER] historique comparer G [G2]\n"
    "        billetterie-donnees [--dossier DOSSIER] historique restaurer G [--forcer]\n"
    "        billetterie-donnees --help | --version\n"
    "\n"
    "Verifie ou exporte les six fichiers de donnees de billetterie sans jamais\n"
    "les modifier, sous le meme verrou qu un chargement ; montre et restaure les\n"
    "jeux que les enregistrements ont remplaces.\n"
    "\n"
    "  verifier           signale, une ligne chacun, les problemes du jeu de\n"
    "                     donnees et les generations abimees de l historique,\n"
    "                     puis une ligne de bilan\n"
    "  exporter CIBLE     ecrit spectacles.csv, sorties.csv, comites.csv,\n"
    "                     commandes.csv et factures.csv dans le dossier CIBLE\n"
    "  historique         liste les generations gardees, la plus recente\n"
    "                     d abord : nom, heure, comptes, ce qui a change ensuite\n"
    "  historique comparer G [G2]\n"
    "                     dit enregistrement par enregistrement ce qui differe\n"
    "                     entre la generation G et le jeu actuel (ou G2)\n"
    "  historique restaurer G\n"
    "                     fait de la generation G le jeu actuel, apres avoir\n"
    "                     garde le jeu actuel comme generation (annulable)\n"
    "  --forcer           restaurer : meme si une session de billetterie a des\n"
    "                     saisies non enregistrees\n"
    "  --dossier DOSSIER  lit les donnees dans DOSSIER au lieu de\n"
    "                     Informatique/Kelvora/\n"
    "  --encodage CODE    exporter : le jeu de caracteres des textes qui ne sont\n"
    "                     pas de l UTF-8 valide, convertis en UTF-8 (cp850 par\n"
    "                     defaut, celui d une console Windows francaise)\n"
    "  --tableur          exporter : pour un tableur en francais, des ';' entre\n"
    "                     les champs et une marque d ordre des octets UTF-8\n"
    "  --brut             exporter : les textes tels quels, sans l apostrophe\n"
    "                     mise devant ceux qui commencent par = + - @, une\n"
    "                     tabulation ou un retour chariot\n"
    "  --help             affiche cette aide\n"
    "  --version          affiche le nom et la version\n"
    "\n"
    "Statut de sortie : 0 tout va bien ; 1 verifier a trouve un probleme ;\n"
    "2 erreur d usage (message \"erreur d usage\" sur la sortie d erreur) ;\n"
    "sinon le code d erreur de fichier de billetterie, avec une ligne sur la\n"
    "sortie d erreur : 2 fichier absent, 3 dossier absent, 5 acces refuse ou\n"
    "donnees verrouillees, 100 fichier trop court, 101 compte hors de 0 a 513,\n"
    "102 pas un fichier ordinaire, 103 a 107 autres echecs du systeme,\n"
    "108 journal d un enregistrement interrompu illisible ou abime, 109 fichier\n"
    "de donnees qui ne correspond pas a ce journal.\n";

namespace {

// Numbered from 256, above any character, so that these codes cannot collide with 'h', ':', '?' or
// the 1 that stands for a plain word.
enum { DOSSIER = 256, ENCODAGE, TABLEUR, BRUT, VERSION, FORCER };

// With a null flag, getopt_long returns the last field of the entry; --help gives 'h' and so
// shares its case with -h. The entry of zeros ends the table and must stay last. getopt_long also
// accepts an unambiguous beginning of a name, such as --tab for --tableur, so a new option can
// make a shortened form ambiguous.
const option LONGUES[] = {
    {"dossier", required_argument, nullptr, DOSSIER},
    {"encodage", required_argument, nullptr, ENCODAGE},
    {"tableur", no_argument, nullptr, TABLEUR},
    {"brut", no_argument, nullptr, BRUT},
    {"forcer", no_argument, nullptr, FORCER},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, VERSION},
    {nullptr, 0, nullptr, 0},
};

// What getopt_long found wrong with argv[optind - 1].
[[noreturn]] void option_fautive(const char* mot) {
  // optopt tells the cases apart: an unknown short option leaves its character there, a long
  // option given a value it does not take leaves its code, and an unknown long one leaves 0.
  const bool longue = std::strncmp(mot, "--", 2) == 0;
  if (optopt != 0 && !longue)
    throw ErreurUsage{std::string("option inconnue -") + static_cast<char>(optopt)};
  // The word is cut at '=', so --brut=1 gives "--brut ne prend pas d argument".
  if (optopt != 0)
    throw ErreurUsage{std::string(mot, std::strcspn(mot, "=")) + " ne prend pas d argument"};
  throw ErreurUsage{std::string("option inconnue ") + mot};
}

}  // namespace

Demande analyse(const std::vector<std::string>& arguments) {
  // getopt_long wants an array of writable strings ended by a null pointer. copie and programme
  // own the bytes that argv points to, so neither may be changed in size once argv is filled, and
  // both must outlive the loop.
  std::vector<std::string> copie(arguments);
  std::string programme = "billetterie-donnees";
  std::vector<char*> argv{programme.data()};
  for (std::string& a : copie) argv.push_back(a.data());
  argv.push_back(nullptr);
  // The closing null pointer is not counted.
  const int argc = static_cast<int>(argv.size() - 1);

  Demande d;
  bool dossier_donne = false;
  bool pour_exporter = false;
  std::vector<std::string> mots;
  // Keeps getopt_long from printing its own messages, as errors leave here as ErreurUsage.
  opterr = 0;
  // 0 rather than 1 makes the GNU getopt_long start afresh and read the leading '-' of the option
  // string again, so analyse can be called more than once in a process.
  optind = 0;
  // '-': the words come back in order as 1; ':': a missing argument is ':'.
  for (int c; (c = getopt_long(argc, argv.data(), "-:h", LONGUES, nullptr)) != -1;) {
    const char* mot = argv[optind - 1];
    switch (c) {
      case 'h':
        // Ends the analysis at once, whatever follows; a Demande as first built therefore has to
        // mean help. A mistake earlier on the line has already been thrown.
        return Demande{};
      case VERSION:
        d.quoi = Demande::VERSION;
        return d;
      case DOSSIER:
        if (dossier_donne) throw ErreurUsage{"--dossier est donne deux fois"};
        dossier_donne = true;
        d.dossier = optarg;
        // Catches --dossier= and an empty argument; the call to back() at the end relies on it.
        if (d.dossier.empty()) throw ErreurUsage{"--dossier attend un dossier"};
        break;
      case ENCODAGE:
        d.format.encodage = optarg;
        if (!encodage_connu(d.format.encodage))
          throw ErreurUsage{"encodage inconnu " + d.format.encodage};
        // The action may not have been read yet, so the option is noted here and refused later if
        // the action is not exporter.
        pour_exporter = true;
        break;
      case TABLEUR:
        // A single option sets both the separator and the byte order mark.
        d.format.separateur = ';';
        d.format.marque_ordre = true;
        pour_exporter = true;
        break;
      case BRUT:
        d.format.brut = true;
        pour_exporter = true;
        break;
      case FORCER:
        d.forcer = true;
        break;
      case 1:
        mots.push_back(optarg);
        break;
      case ':':
        // --dossier and --encodage are the two options that require an argument, so what is not
        // the one is the other. A third such option would need its own test here.
        if (optopt == ENCODAGE)
          throw ErreurUsage{"--encodage attend un jeu de caracteres"};
        throw ErreurUsage{"--dossier attend un dossier"};
      default:
        option_fautive(mot);
    }
  }
  // The loop stops at "--", and what follows is taken as plain words even with a leading '-':
  // "exporter -- -x" names the target "-x".
  for (int i = optind; i < argc; ++i) mots.push_back(argv[i]);

  // Must come first, as the tests below read mots[0].
  if (mots.empty()) throw ErreurUsage{"il manque l action, verifier ou exporter"};
  // Two words are enough to pass here; "historique restaurer --forcer" without a generation is
  // refused further down, with a message about the missing generation.
  if (d.forcer && !(mots.size() >= 2 && mots[0] == "historique" && mots[1] == "restaurer"))
    throw ErreurUsage{"--forcer ne sert qu a historique restaurer"};
  if (mots[0] == "verifier") {
    if (mots.size() != 1) throw ErreurUsage{"verifier ne prend pas d argument"};
    if (pour_exporter) throw ErreurUsage{"--encodage, --tableur et --brut ne servent qu a exporter"};
    d.quoi = Demande::VERIFIER;
  } else if (mots[0] == "exporter") {
    if (mots.size() != 2 || mots[1].empty())
      throw ErreurUsage{"exporter attend un seul argument, le dossier des fichiers CSV"};
    d.quoi = Demande::EXPORTER;
    d.cible = mots[1];
  } else if (mots[0] == "historique") {
    if (pour_exporter) throw ErreurUsage{"--encodage, --tableur et --brut ne servent qu a exporter"};
    // Tested before mots[1] is read, which exists only from two words on.
    if (mots.size() == 1) {
      d.quoi = Demande::HISTORIQUE;
    } else if (mots[1] == "comparer") {
      // The count includes "historique" and "comparer": three words give one generation, four give
      // two. With three, generation2 keeps its initial value. The names are stored as typed,
      // without a check that such generations exist.
      if (mots.size() < 3 || mots.size() > 4)
        throw ErreurUsage{"historique comparer attend une ou deux generations"};
      d.quoi = Demande::COMPARER;
      d.generation = mots[2];
      if (mots.size() == 4) d.generation2 = mots[3];
    } else if (mots[1] == "restaurer") {
      if (mots.size() != 3) throw ErreurUsage{"historique restaurer attend une generation"};
      d.quoi = Demande::RESTAURER;
      d.generation = mots[2];
    } else {
      throw ErreurUsage{"historique " + mots[1] + " inconnu, ni comparer ni restaurer"};
    }
  } else {
    throw ErreurUsage{"action inconnue " + mots[0] + ", ni verifier ni exporter"};
  }
  if (!dossier_donne) d.dossier = DOSSIER_DONNEES;
  // Gives the directory its final '/', so "/data" becomes "/data/" and "/data/" is unchanged.
  // back() needs a string that is not empty: a given directory was checked above, and
  // DOSSIER_DONNEES must not be empty either.
  if (d.dossier.back() != '/') d.dossier += '/';
  return d;
}
