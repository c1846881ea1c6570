/*
 * Turns the options that only some actions admit into one table, whose rows pair a name, a bit and
 * a group with a function that writes into a Demande. Callers get the rows from options_decrites
 * and pass a row's lis the word typed after the option. The rows share no state but that Demande,
 * where a repeated option overwrites its earlier value, except --cherche, which adds to it. A
 * refused value leaves as an ErreurUsage with the text to show.
 */
#include "companion/options.h"

#include <charconv>
#include <cstring>
#include <string>

#include "companion/request.h"
#include "dataset/encoding.h"

namespace {

// A whole number in 32 bits, all of the word.
int32_t entier(const char* mot, const char* attend) {
  int32_t v = 0;
  const char* fin = mot + std::strlen(mot);
  // from_chars takes a leading minus but no plus sign and no blank, whatever the locale: "-3"
  // gives -3, "+3" fails.
  const auto [p, err] = std::from_chars(mot, fin, v);
  // "12a" stops at the a, so p differs from fin; 99999999999 sets err, being too large for 32
  // bits. Only the form is tested here, not the bounds of a month or a year.
  if (err != std::errc() || p != fin || p == mot) throw ErreurUsage{attend};
  return v;
}

// A name of a file or folder: not empty.
std::string nom(const char* valeur, const char* attend) {
  if (*valeur == '\0') throw ErreurUsage{attend};
  return valeur;
}

// Named because each serves twice, for a missing value and for a refused one. At namespace scope,
// the lambdas below can use them without a capture.
constexpr const char* MOIS_ATTEND = "--mois attend un nombre entier";
constexpr const char* ANNEE_ATTEND = "--annee attend un nombre entier";
constexpr const char* IMAGE_ATTEND = "--image attend un fichier .png, .svg ou .pdf";

// The lambdas must stay without captures to convert to the plain function pointer lis. Those of
// options without a value ignore their first argument. A new row goes beside the others of its
// group, and its help ends with a line end, since usage() joins the texts as they are.
const OptionDecrite OPTIONS[] = {
    {"forcer", false, FORCER, 0, nullptr, [](const char*, Demande& d) { d.forcer = true; },
     "  --forcer           historique restaurer : meme si une session de billetterie\n"
     "                     a des saisies non enregistrees\n"},
    {"emetteur", true, EMETTEUR, 1, "--emetteur attend un fichier",
     [](const char* v, Demande& d) {
       d.emetteur = nom(v, "--emetteur attend un fichier");
       // Recorded apart, since emetteur may also hold the default file's name and so cannot tell
       // whether the option was given.
       d.emetteur_donne = true;
     },
     "  --emetteur FICHIER le fichier emetteur (cle = valeur), au lieu de\n"
     "                     emetteur.txt dans le dossier des donnees\n"},
    {"sortie", true, SORTIE, 2, "--sortie attend un fichier",
     [](const char* v, Demande& d) {
       d.fichier_pdf = nom(v, "--sortie attend un fichier");
       // nom has already refused an empty value, so back() has a character to read. Only the text
       // is looked at, not the disk: "pdf/" is refused, "pdf/a.pdf" passes.
       if (d.fichier_pdf.back() == '/') throw ErreurUsage{"--sortie attend un fichier"};
     },
     "  --sortie FICHIER   facture : le fichier PDF (facture-NNNN.pdf par defaut)\n"},
    {"mois", true, MOIS, 3, MOIS_ATTEND,
     [](const char* v, Demande& d) { d.mois = entier(v, MOIS_ATTEND); },
     "  --mois M           factures : le mois des factures ; avec --annee A, l annee\n"
     "                     telle que les donnees la tiennent (25) ou entiere (2025)\n"
     "                     quand le fichier emetteur donne le siecle\n"},
    {"annee", true, ANNEE, 3, ANNEE_ATTEND,
     [](const char* v, Demande& d) { d.annee = entier(v, ANNEE_ATTEND); },
     "  --annee A          rapport ventes : les commandes de l annee A seule (de 0\n"
     "                     a 9999, telle que les donnees la tiennent) ;\n"
     "                     factures : l annee des factures\n"},
    {"dossier-sortie", true, DOSSIER_SORTIE, 3, "--dossier-sortie attend un dossier",
     [](const char* v, Demande& d) { d.dossier_pdf = nom(v, "--dossier-sortie attend un dossier"); },
     "  --dossier-sortie DOSSIER  factures : ou ecrire les PDF (. par defaut)\n"},
    {"un-seul-fichier", false, UN_SEUL_FICHIER, 3, nullptr,
     [](const char*, Demande& d) { d.un_seul_fichier = true; },
     "  --un-seul-fichier  factures : toutes dans factures-MM-AAAA.pdf, pour\n"
     "                     l impression\n"},
    {"encodage", true, ENCODAGE, 4, "--encodage attend un jeu de caracteres",
     [](const char* v, Demande& d) {
       // Stored before the check, so after the throw d still holds the unknown name.
       d.format.encodage = v;
       if (!encodage_connu(d.format.encodage))
         throw ErreurUsage{"encodage inconnu " + d.format.encodage};
     },
     "  --encodage CODE    exporter, lister, rapport, facture(s) : le jeu de\n"
     "                     caracteres des textes qui ne sont pas de l UTF-8 valide,\n"
     "                     convertis en UTF-8 (cp850 par defaut, celui d une console\n"
     "                     Windows francaise)\n"},
    {"tableur", false, TABLEUR, 4, nullptr,
     [](const char*, Demande& d) {
       d.format.separateur = ';';
       d.format.marque_ordre = true;
     },
     "  --tableur          exporter : pour un tableur en francais, des ';' entre\n"
     "                     les champs et une marque d ordre des octets UTF-8\n"},
    {"brut", false, BRUT, 4, nullptr, [](const char*, Demande& d) { d.format.brut = true; },
     "  --brut             exporter : les textes tels quels, sans l apostrophe\n"
     "                     mise devant ceux qui commencent par = + - @, une\n"
     "                     tabulation ou un retour chariot\n"},
    {"cherche", true, CHERCHE, 5, "--cherche attend un texte",
     [](const char* v, Demande& d) {
       // "--cherche jean --cherche paris" gives "jean paris"; the first finds the string empty and
       // adds no blank.
       if (!d.cherche.empty()) d.cherche += ' ';
       d.cherche += v;
     },
     "  --cherche TEXTE    lister : les enregistrements dont les textes contiennent\n"
     "                     chaque mot, sans egard aux majuscules ni aux accents\n"},
    {"format", true, FORMAT, 5, "--format attend texte ou tsv",
     [](const char* v, Demande& d) {
       // The comparison is exact, so "TSV" is refused. Setting false for texte matters when it
       // follows an earlier --format tsv.
       if (std::strcmp(v, "tsv") == 0) d.tsv = true;
       else if (std::strcmp(v, "texte") == 0) d.tsv = false;
       else throw ErreurUsage{std::string("format inconnu ") + v + ", ni texte ni tsv"};
     },
     "  --format tsv       lister : champs separes par des tabulations\n"},
    {"avec-non-enregistre", false, AVEC_NON_ENREGISTRE, 6, nullptr,
     [](const char*, Demande& d) { d.avec_non_enregistre = true; },
     "  --avec-non-enregistre  lister, rapport : lit les saisies non enregistrees\n"
     "                     d une session en cours dans sa copie de secours\n"},
    {"sqlite", true, SQLITE, 7, "--sqlite attend un fichier",
     [](const char* v, Demande& d) { d.fichier_sqlite = nom(v, "--sqlite attend un fichier"); },
     nullptr},
    {"image", true, IMAGE, 8, IMAGE_ATTEND,
     [](const char* v, Demande& d) {
       d.fichier_image = v;
       // The name alone decides the format. Past the next check, image holds a value whenever
       // fichier_image was given, so testing image is enough.
       d.image = format_du_nom(d.fichier_image);
       if (!d.image) throw ErreurUsage{IMAGE_ATTEND};
     },
     "  --image FICHIER    rapport : dessine les memes chiffres en graphique a\n"
     "                     barres dans FICHIER, en PNG, SVG ou PDF selon son\n"
     "                     extension, au lieu du texte\n"},
};

}  // namespace

// The array lives as long as the program, so the span and its pointers stay valid for the caller.
std::span<const OptionDecrite> options_decrites() { return OPTIONS; }
