/*
 * Turns the words of the command line into one Demande, or throws ErreurUsage with the message to
 * show. A getopt_long loop first stores the option values, gathers the plain words and notes which
 * groups of options were seen. Since options may stand before or after the action's name, whether
 * they suit the action is checked only after the loop, from those notes. The branch for the action
 * then reads its own words, and the defaults that rest on other values are filled in last.
 * getopt_long keeps its state in globals, so two calls must not run at once.
 */
#include "companion/arguments.h"

#include <getopt.h>

#include <charconv>
#include <cstring>

#include "dataset/encoding.h"
#include "documents/issuer.h"
#include "store/save_and_load.h"

// One string made of adjacent literals, so each line must carry its own \n. Nothing ties it to the
// code: an option added or changed in LONGUES and in the switch of analyse must be changed here by
// hand, as must the exit statuses.
const char* const USAGE =
    "Usage : billetterie-donnees [--dossier DOSSIER] verifier\n"
    "        billetterie-donnees [--dossier DOSSIER] [--encodage CODE] [--tableur]\n"
    "                            [--brut] exporter CIBLE\n"
    "        billetterie-donnees [--dossier DOSSIER] historique\n"
    "        billetterie-donnees [--dossier DOSSIER] historique comparer G [G2]\n"
    "        billetterie-donnees [--dossier DOSSIER] historique restaurer G [--forcer]\n"
    "        billetterie-donnees [--dossier DOSSIER] [--emetteur FICHIER]\n"
    "                            facture N [--sortie FICHIER]\n"
    "        billetterie-donnees [--dossier DOSSIER] [--emetteur FICHIER]\n"
    "                            factures --mois M --annee A\n"
    "                            [--dossier-sortie DOSSIER] [--un-seul-fichier]\n"
    "        billetterie-donnees [--dossier DOSSIER] [--encodage CODE] exporter\n"
    "                            --sqlite FICHIER.db\n"
    "        billetterie-donnees [--dossier DOSSIER] lister TABLE [--cherche TEXTE]\n"
    "                            [--format tsv] [--avec-non-enregistre]\n"
    "        billetterie-donnees [--dossier DOSSIER] rapport occupation|ventes\n"
    "                            [--annee A] [--avec-non-enregistre]\n"
    "                            [--image FICHIER.png|.svg|.pdf]\n"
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
    "  facture N          ecrit la facture numero N en PDF A4, ses commandes une\n"
    "                     par ligne, son total egal au montant enregistre\n"
    "  factures           ecrit chaque facture du mois M de l annee A (la date de\n"
    "                     la facture, telle que le choix 8 la montre), une ligne\n"
    "                     de bilan par facture\n"
    "  exporter --sqlite FICHIER.db  ecrit tout le jeu dans une base SQLite\n"
    "  lister TABLE       une ligne par enregistrement, son numero d abord ; TABLE :\n"
    "                     spectacles, sorties, comites, commandes ou factures\n"
    "  --cherche TEXTE    lister : les enregistrements dont les textes contiennent\n"
    "                     chaque mot, sans egard aux majuscules ni aux accents\n"
    "  --format tsv       lister : champs separes par des tabulations\n"
    "  --avec-non-enregistre  lister, rapport : lit les saisies non enregistrees\n"
    "                     d une session en cours dans sa copie de secours\n"
    "  rapport occupation places vendues et restantes, remplissage et recette de\n"
    "                     chaque spectacle, places et recette de chaque sortie\n"
    "  rapport ventes     recette par mois et par comite, part facturee\n"
    "  --annee A          rapport ventes : les commandes de l annee A seule (de 0\n"
    "                     a 9999, telle que les donnees la tiennent) ;\n"
    "                     factures : l annee des factures\n"
    "  --image FICHIER    rapport : dessine les memes chiffres en graphique a\n"
    "                     barres dans FICHIER, en PNG, SVG ou PDF selon son\n"
    "                     extension, au lieu du texte\n"
    "  --sortie FICHIER   facture : le fichier PDF (facture-NNNN.pdf par defaut)\n"
    "  --mois M           factures : le mois des factures ; avec --annee A, l annee\n"
    "                     telle que les donnees la tiennent (25) ou entiere (2025)\n"
    "                     quand le fichier emetteur donne le siecle\n"
    "  --dossier-sortie DOSSIER  factures : ou ecrire les PDF (. par defaut)\n"
    "  --un-seul-fichier  factures : toutes dans factures-MM-AAAA.pdf, pour\n"
    "                     l impression\n"
    "  --emetteur FICHIER le fichier emetteur (cle = valeur), au lieu de\n"
    "                     emetteur.txt dans le dossier des donnees\n"
    "  --dossier DOSSIER  lit les donnees dans DOSSIER au lieu de\n"
    "                     Informatique/Kelvora/\n"
    "  --encodage CODE    exporter, facture(s) : le jeu de caracteres des textes qui ne sont\n"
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
    "de donnees qui ne correspond pas a ce journal.\n"
    "facture(s) : 1 total des lignes different du montant enregistre (rien\n"
    "n est ecrit pour cette facture) ; 120 pas de facture de ce numero ; 121 le\n"
    "comite de la facture n existe plus ; 122 donnees que verifier refuse ;\n"
    "123 programme construit sans cairo ni pango ; 124 fichier emetteur illisible.\n"
    "exporter --sqlite : 125 programme construit sans SQLite.\n"
    "rapport --image : 123 programme construit sans cairo ni pango.\n";

namespace {

// Starts at 256, above any character, so that a long option's value cannot be mistaken for 'h',
// ':', '?' or the 1 that getopt_long returns for a plain word.
enum {
  DOSSIER = 256, ENCODAGE, TABLEUR, BRUT, VERSION, FORCER, SORTIE, EMETTEUR, MOIS, ANNEE, UN_SEUL,
  SQLITE, CHERCHE, FORMAT, AVEC_NON_ENREGISTRE, IMAGE
};

// --dossier-sortie shares --dossier's value, so that getopt_long takes an
// abbreviation of both (--doss) for the first, --dossier; the index it
// gives back tells them apart.
constexpr int INDEX_DOSSIER_PDF = 1;
// The position of dossier-sortie must stay equal to INDEX_DOSSIER_PDF, and dossier must stay
// before it. getopt_long also accepts an abbreviation that fits one name only; one that fits
// several, such as --for for format and forcer, comes back as an error. The entry of nulls ends
// the table.
const option LONGUES[] = {
    {"dossier", required_argument, nullptr, DOSSIER},
    {"dossier-sortie", required_argument, nullptr, DOSSIER},
    {"sortie", required_argument, nullptr, SORTIE},
    {"emetteur", required_argument, nullptr, EMETTEUR},
    {"mois", required_argument, nullptr, MOIS},
    {"annee", required_argument, nullptr, ANNEE},
    {"un-seul-fichier", no_argument, nullptr, UN_SEUL},
    {"sqlite", required_argument, nullptr, SQLITE},
    {"cherche", required_argument, nullptr, CHERCHE},
    {"format", required_argument, nullptr, FORMAT},
    {"avec-non-enregistre", no_argument, nullptr, AVEC_NON_ENREGISTRE},
    {"image", required_argument, nullptr, IMAGE},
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
  const bool longue = std::strncmp(mot, "--", 2) == 0;
  // For a short option optopt holds the letter itself, so -x is reported as "option inconnue -x".
  if (optopt != 0 && !longue)
    throw ErreurUsage{std::string("option inconnue -") + static_cast<char>(optopt)};
  // For a long option, optopt is set only when the name was recognised but was given a value it
  // does not take. The word is cut at the '=', so --brut=1 is reported as --brut.
  if (optopt != 0)
    throw ErreurUsage{std::string(mot, std::strcspn(mot, "=")) + " ne prend pas d argument"};
  // optopt is 0 here: the long name is unknown, or is an abbreviation that fits several options.
  throw ErreurUsage{std::string("option inconnue ") + mot};
}

// A whole number in 32 bits, all of the word.
bool entier(const char* mot, int32_t& v) {
  const char* fin = mot + std::strlen(mot);
  // from_chars accepts a leading '-' but neither a '+' nor a space, and reports a number too big
  // for 32 bits as an error. It stops at the first character that is no digit, hence the test on
  // fin: "12a" is refused, though v then already holds 12. Callers must therefore not use v after
  // a false.
  const auto [p, err] = std::from_chars(mot, fin, v);
  return err == std::errc() && p == fin && p != mot;
}

// Pads with zeros on the left to four digits: 7 gives 0007, while 12345 is left whole. A minus
// sign would count as a digit, so n must not be negative; the facture branch makes sure of that
// before calling.
std::string numero_sur_quatre(int32_t n) {
  std::string s = std::to_string(n);
  return s.size() < 4 ? std::string(4 - s.size(), '0') + s : s;
}

}  // namespace

Demande analyse(const std::vector<std::string>& arguments) {
  // getopt_long takes pointers to char that are not const, so it is given a copy. The pointers in
  // argv, and later optarg, point into these strings: copie must not grow or shrink once they are
  // taken, and what is kept goes into strings owned by d or mots.
  std::vector<std::string> copie(arguments);
  std::string programme = "billetterie-donnees";
  std::vector<char*> argv{programme.data()};
  for (std::string& a : copie) argv.push_back(a.data());
  // The closing null is what argv has in main; argc leaves it out.
  argv.push_back(nullptr);
  const int argc = static_cast<int>(argv.size() - 1);

  Demande d;
  bool dossier_donne = false;
  // These notes are needed because the values in d cannot always tell an option that was given
  // from a default. They are read after the loop, once the action is known.
  bool pour_exporter = false;   // --tableur, --brut
  bool encodage_donne = false;
  bool pour_facture = false;    // --sortie
  bool pour_factures = false;   // --mois, --annee, --dossier-sortie, --un-seul-fichier
  bool mois_donne = false;
  bool annee_donnee = false;
  bool pour_lister = false;     // --cherche, --format
  bool format_donne = false;
  std::vector<std::string> mots;
  // Stops getopt_long from printing its own messages: errors leave by ErreurUsage alone.
  opterr = 0;
  // Zero, not 1, makes the GNU getopt_long start afresh and read the leading '-' of the option
  // string again, so analyse can be called more than once in a process.
  optind = 0;
  // '-': the words come back in order as 1; ':': a missing argument is ':'.
  int index = -1;
  // index is set back to -1 each time round because getopt_long writes it only for a long option;
  // otherwise a value from an earlier option would remain.
  for (int c; (index = -1, c = getopt_long(argc, argv.data(), "-:h", LONGUES, &index)) != -1;) {
    // The last word consumed: the option itself when its argument is missing, but the argument
    // when that was given as a separate word. It is used only for error messages.
    const char* mot = argv[optind - 1];
    switch (c) {
      case 'h':
        // A fresh Demande drops whatever earlier options had set. The return is immediate, so
        // later words are not read and no action is required, but a fault in an earlier option has
        // already been thrown.
        return Demande{};
      case VERSION:
        d.quoi = Demande::VERSION;
        // Leaves before the checks below, so --version needs no action either.
        return d;
      case DOSSIER:
        if (index == INDEX_DOSSIER_PDF) {
          d.dossier_pdf = optarg;
          // An empty value can be written as --dossier-sortie= and is refused here. Given twice,
          // this option keeps its last value, unlike --dossier.
          if (d.dossier_pdf.empty()) throw ErreurUsage{"--dossier-sortie attend un dossier"};
          pour_factures = true;
          break;
        }
        if (dossier_donne) throw ErreurUsage{"--dossier est donne deux fois"};
        dossier_donne = true;
        d.dossier = optarg;
        // The last lines of the function call back() on this string, which needs at least one
        // character.
        if (d.dossier.empty()) throw ErreurUsage{"--dossier attend un dossier"};
        break;
      case ENCODAGE:
        d.format.encodage = optarg;
        if (!encodage_connu(d.format.encodage))
          throw ErreurUsage{"encodage inconnu " + d.format.encodage};
        encodage_donne = true;
        break;
      case SORTIE:
        d.fichier_pdf = optarg;
        // A name ending in '/' is a folder, so it cannot be the PDF file to write.
        if (d.fichier_pdf.empty() || d.fichier_pdf.back() == '/')
          throw ErreurUsage{"--sortie attend un fichier"};
        pour_facture = true;
        break;
      case EMETTEUR:
        d.emetteur = optarg;
        if (d.emetteur.empty()) throw ErreurUsage{"--emetteur attend un fichier"};
        // Tells the end of the function not to replace this path by the default file of the data
        // folder.
        d.emetteur_donne = true;
        break;
      case MOIS:
        if (!entier(optarg, d.mois)) throw ErreurUsage{"--mois attend un nombre entier"};
        mois_donne = pour_factures = true;
        break;
      case ANNEE:
        if (!entier(optarg, d.annee)) throw ErreurUsage{"--annee attend un nombre entier"};
        // Does not set pour_factures, since rapport ventes takes --annee as well; the check after
        // the loop tells the two uses apart.
        annee_donnee = true;
        break;
      case SQLITE:
        d.fichier_sqlite = optarg;
        if (d.fichier_sqlite.empty()) throw ErreurUsage{"--sqlite attend un fichier"};
        break;
      case CHERCHE:
        // A repeated --cherche adds its words to the earlier ones: --cherche lyon --cherche mai
        // searches for "lyon mai".
        if (!d.cherche.empty()) d.cherche += ' ';
        d.cherche += optarg;
        pour_lister = true;
        break;
      case FORMAT:
        // Both names are accepted and the last one given wins, so --format texte cancels an
        // earlier tsv.
        if (std::strcmp(optarg, "tsv") == 0) d.tsv = true;
        else if (std::strcmp(optarg, "texte") == 0) d.tsv = false;
        else throw ErreurUsage{std::string("format inconnu ") + optarg + ", ni texte ni tsv"};
        pour_lister = format_donne = true;
        break;
      case AVEC_NON_ENREGISTRE:
        d.avec_non_enregistre = true;
        break;
      case IMAGE:
        d.fichier_image = optarg;
        // The extension alone chooses the image format. No value means that it is not one of those
        // handled, and the request stops before any data are read.
        d.image = format_du_nom(d.fichier_image);
        if (!d.image)
          throw ErreurUsage{"--image attend un fichier .png, .svg ou .pdf"};
        break;

      case UN_SEUL:
        d.un_seul_fichier = pour_factures = true;
        break;
      case TABLEUR:
        // Sets the separator and the byte order mark together, as a French spreadsheet needs both
        // to open the file properly.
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
        // The option string starts with '-', so plain words arrive here in the order typed, even
        // between options. The first will be the action.
        mots.push_back(optarg);
        break;
      case ':':
        // optopt holds the value of the option whose argument is missing. A new option that takes
        // an argument needs its own case, or it would be reported as --dossier.
        switch (optopt) {
          case ENCODAGE: throw ErreurUsage{"--encodage attend un jeu de caracteres"};
          case SORTIE: throw ErreurUsage{"--sortie attend un fichier"};
          case EMETTEUR: throw ErreurUsage{"--emetteur attend un fichier"};
          case MOIS: throw ErreurUsage{"--mois attend un nombre entier"};
          case ANNEE: throw ErreurUsage{"--annee attend un nombre entier"};
          case SQLITE: throw ErreurUsage{"--sqlite attend un fichier"};
          case CHERCHE: throw ErreurUsage{"--cherche attend un texte"};
          case FORMAT: throw ErreurUsage{"--format attend texte ou tsv"};
          case IMAGE: throw ErreurUsage{"--image attend un fichier .png, .svg ou .pdf"};
          default:
            // The two folder options share one value, so the word typed decides. Ten characters
            // take in the dash after "dossier": --dossier-s matches, --dossier does not.
            if (std::strncmp(mot, "--dossier-", 10) == 0)
              throw ErreurUsage{"--dossier-sortie attend un dossier"};
            throw ErreurUsage{"--dossier attend un dossier"};
        }
      default:
        option_fautive(mot);
    }
  }
  // getopt_long stops at a lone "--" and leaves the rest unread. Those words are taken as they
  // are, so an argument that begins with '-' can be given after it.
  for (int i = optind; i < argc; ++i) mots.push_back(argv[i]);

  if (mots.empty())
    throw ErreurUsage{"il manque l action : verifier, exporter, lister, rapport, facture, factures "
                      "ou historique"};
  // The size is tested first, so mots[1] is read only if it exists. Every check from here on
  // relies on mots holding at least the action.
  if (d.forcer && !(mots.size() >= 2 && mots[0] == "historique" && mots[1] == "restaurer"))
    throw ErreurUsage{"--forcer ne sert qu a historique restaurer"};
  const bool documents = mots[0] == "facture" || mots[0] == "factures";
  if (!documents && d.emetteur_donne) throw ErreurUsage{"--emetteur ne sert qu aux factures"};
  if (mots[0] != "facture" && pour_facture) throw ErreurUsage{"--sortie ne sert qu a facture"};
  // The only use of --annee outside factures. "rapport ventes --annee 25" passes the next check,
  // while "rapport occupation --annee 25" is refused there, as is --mois with any report.
  const bool ventes = mots[0] == "rapport" && mots.size() == 2 && mots[1] == "ventes";
  if (mots[0] != "factures" && (pour_factures || (annee_donnee && !ventes)))
    throw ErreurUsage{"--mois, --annee, --dossier-sortie et --un-seul-fichier ne servent qu a "
                      "factures"};
  // The message leaves --encodage out for facture and factures, because these two do take it.
  if (mots[0] != "exporter" && pour_exporter)
    throw ErreurUsage{documents ? "--tableur et --brut ne servent qu a exporter"
                                : "--encodage, --tableur et --brut ne servent qu a exporter"};
  if (mots[0] != "lister" && pour_lister)
    throw ErreurUsage{"--cherche et --format ne servent qu a lister"};
  if (mots[0] != "lister" && mots[0] != "rapport" && d.avec_non_enregistre)
    throw ErreurUsage{"--avec-non-enregistre ne sert qu a lister et rapport"};
  if (mots[0] != "exporter" && !d.fichier_sqlite.empty())
    throw ErreurUsage{"--sqlite ne sert qu a exporter"};
  if (mots[0] != "rapport" && d.image)
    throw ErreurUsage{"--image ne sert qu a rapport"};
  if (mots[0] == "verifier") {
    if (mots.size() != 1) throw ErreurUsage{"verifier ne prend pas d argument"};
    // --encodage has its own note, apart from pour_exporter, because other actions accept it;
    // verifier has to refuse it separately.
    if (encodage_donne)
      throw ErreurUsage{"--encodage, --tableur et --brut ne servent qu a exporter"};
    d.quoi = Demande::VERIFIER;
  } else if (mots[0] == "exporter" && !d.fichier_sqlite.empty()) {
    // With --sqlite the target is the option's value, so a folder given as well is refused rather
    // than ignored. This branch must stay before the plain exporter one, which demands that
    // folder.
    if (mots.size() != 1)
      throw ErreurUsage{"exporter --sqlite FICHIER ne prend pas de dossier en plus"};
    if (pour_exporter) throw ErreurUsage{"--tableur et --brut ne servent qu aux fichiers CSV"};
    d.quoi = Demande::EXPORTER;
  } else if (mots[0] == "exporter") {
    // An empty word is refused too: it would name no folder.
    if (mots.size() != 2 || mots[1].empty())
      throw ErreurUsage{"exporter attend un seul argument, le dossier des fichiers CSV"};
    d.quoi = Demande::EXPORTER;
    d.cible = mots[1];
  } else if (mots[0] == "historique") {
    if (pour_exporter) throw ErreurUsage{"--encodage, --tableur et --brut ne servent qu a exporter"};
    // The bare listing is dealt with first, so the branches below can read mots[1].
    if (mots.size() == 1) {
      d.quoi = Demande::HISTORIQUE;
    } else if (mots[1] == "comparer") {
      // The words counted include "historique" and "comparer": three for one generation, four for
      // two. Whether the generations exist is not known here; only the action finds out.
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
  } else if (mots[0] == "facture") {
    // The order of the tests matters: the count guards mots[1], and numero_facture is compared
    // only after entier has filled it. 0 is a valid number.
    if (mots.size() != 2 || !entier(mots[1].c_str(), d.numero_facture) || d.numero_facture < 0)
      throw ErreurUsage{"facture attend un seul argument, le numero de la facture (0, 1, 2...)"};
    d.quoi = Demande::FACTURE;
    // Only when --sortie was not given, since that option refuses an empty name. Invoice 12 goes
    // to facture-0012.pdf, a relative name, so in the current folder.
    if (d.fichier_pdf.empty()) d.fichier_pdf = "facture-" + numero_sur_quatre(d.numero_facture) + ".pdf";
  } else if (mots[0] == "factures") {
    if (mots.size() != 1) throw ErreurUsage{"factures ne prend pas d argument"};
    // Read from the notes and not from the values, so that a month or year given as 0 still counts
    // as given.
    if (!mois_donne || !annee_donnee) throw ErreurUsage{"factures attend --mois M et --annee A"};
    d.quoi = Demande::FACTURES;
  } else if (mots[0] == "lister") {
    if (mots.size() != 2)
      throw ErreurUsage{"lister attend une table : spectacles, sorties, comites, commandes ou "
                        "factures"};
    // The names are compared exactly, in lower case and in the plural, and an unknown one stops
    // here before any file is opened.
    if (mots[1] != "spectacles" && mots[1] != "sorties" && mots[1] != "comites" &&
        mots[1] != "commandes" && mots[1] != "factures")
      throw ErreurUsage{"table inconnue " + mots[1] +
                        ", ni spectacles, ni sorties, ni comites, ni commandes, ni factures"};
    d.quoi = Demande::LISTER;
    d.table = mots[1];
  } else if (mots[0] == "rapport") {
    if (mots.size() != 2) throw ErreurUsage{"rapport attend occupation ou ventes"};
    if (mots[1] != "occupation" && mots[1] != "ventes")
      throw ErreurUsage{"rapport inconnu " + mots[1] + ", ni occupation ni ventes"};
    // Only the year of ventes can reach this test, as --annee with occupation was refused earlier.
    // Without --annee nothing is checked and annee_donnee tells the report so.
    if (annee_donnee && (d.annee < ANNEE_MIN || d.annee > ANNEE_MAX))
      throw ErreurUsage{"--annee hors de 0 a 9999"};
    d.quoi = Demande::RAPPORT;
    d.rapport = mots[1];
  } else {
    throw ErreurUsage{"action inconnue " + mots[0] +
                      ", ni verifier ni exporter ni lister ni rapport ni facture ni factures ni "
                      "historique"};
  }
  d.annee_donnee = annee_donnee;
  // These three lines depend on their order: the folder is chosen, then given its closing slash,
  // then used to build the issuer's path.
  if (!dossier_donne) d.dossier = DOSSIER_DONNEES;
  // File names are appended directly to the folder, so "data" must become "data/"; one that
  // already ends in a slash is unchanged.
  if (d.dossier.back() != '/') d.dossier += '/';
  // Only facture and factures get a default issuer file. emetteur_donne stays false, so the code
  // that reads the file can tell this default from a path the user chose.
  if (documents && !d.emetteur_donne) d.emetteur = d.dossier + NOM_EMETTEUR;
  return d;
}
