// The CSV text for spreadsheets: always valid UTF-8 (texts of another code
// page converted), texts that a spreadsheet would run as formulas behind an
// apostrophe, the French spreadsheet form; and verifier's note on texts
// that are not UTF-8.
#include <gtest/gtest.h>

#include "outputs/csv.h"
#include "support/companion_fixture.h"

using namespace std::string_literals;

namespace {

const std::string E = "billetterie-donnees : erreur d usage : ";
const std::string F = " (billetterie-donnees --help donne l usage)\n";

// The base set with the councils' names replaced.
std::string comites_csv(Travail& w, const std::vector<std::string>& noms,
                        const std::vector<std::string>& options = {}) {
  auto t = jeu_de_base();
  for (size_t i = 0; i < noms.size(); ++i) ecriretexte(t->comites[i].nom, noms[i]);
  enregistrer(*t, w.f);
  std::vector<std::string> arguments = options;
  arguments.insert(arguments.end(), {"exporter", "x"});
  const Execution r = w.donnees(arguments);
  EXPECT_EQ(r.statut, 0) << r.erreurs;
  return lis_fichier(w.racine.sous("x/comites.csv"));
}

std::string ligne_de(const std::string& csv, int numero) {
  size_t debut = 0;
  for (int i = 0; i <= numero; ++i) debut = csv.find("\r\n", debut) + 2;
  return csv.substr(debut, csv.find("\r\n", debut) - debut);
}

// One text as Csv writes it, from cp850 when it is not UTF-8.
std::string champ(std::string_view texte, bool brut = false) {
  FormatCsv f;
  f.brut = brut;
  const VersUtf8 conversion(f.encodage);
  Csv csv(f, conversion);
  csv.texte(texte);
  return csv.contenu();
}

}  // namespace

// A spreadsheet drops NULs and may trim blanks before it looks for a
// formula: the sign counts past what shows nothing. Controls in caret
// notation; --brut keeps every byte.
TEST(CsvFormat, TheFormulaSignCountsPastBlanksAndControls) {
  const std::string hyperlien = "=HYPERLINK(\"http://x\";\"clic\")";
  const struct {
    std::string texte;
    std::string champ;
    bool brut = false;
  } cas[] = {
      {"\0"s + hyperlien, "\"'^@=HYPERLINK(\"\"http://x\"\";\"\"clic\"\")\""},
      {" =1+1", "' =1+1"},
      {"  @SOMME(A1)", "'  @SOMME(A1)"},
      {"\x1b=1+1", "'^[=1+1"},
      {" \t\x01\n-1", "\"' \t^A\n-1\""},
      {"\x7f\xc2\x85=1", "'^?M-^E=1"},                          // DEL, NEL
      {"\xc2\xa0\xe3\x80\x80+1", "'\xc2\xa0\xe3\x80\x80+1"},      // no-break, ideographic
      {"\xef\xbb\xbf\xe2\x80\x8b=1", "'\xef\xbb\xbf\xe2\x80\x8b=1"},  // BOM, zero width
      {"\xef\xbc\x9d" "1", "'\xef\xbc\x9d" "1"},  // full-width = + - @
      {"\xef\xbc\x8b" "1", "'\xef\xbc\x8b" "1"},
      {"\xef\xbc\x8d" "1", "'\xef\xbc\x8d" "1"},
      {"\xef\xbc\xa0" "A", "'\xef\xbc\xa0" "A"},
      {"\tonglet", "'\tonglet"},  // a tab or a CR first, whatever follows
      {"\rretour", "\"'\rretour\""},
      {"\xff=1", "'\xc2\xa0=1"},  // cp850 0xFF: a no-break space once converted
      {"\x1b\x82t\x82", "^[\xc3\xa9t\xc3\xa9"},
      {"\x1b[2J CE", "^[[2J CE"},
      {"CE\x1f =1", "CE^_ =1"},
      {" CE =1", " CE =1"},
      {"\0=1"s, "\0=1"s, true},
      {"\x1b\x82", "\x1b\xc3\xa9", true},
  };
  for (const auto& c : cas) EXPECT_EQ(champ(c.texte, c.brut), c.champ) << c.champ;
}

TEST(CsvFormat, TextsThatStartAFormulaGoBehindAnApostrophe) {
  const struct {
    std::string nom;
    std::string champ;  // as written in comites.csv
  } cas[] = {
      {"=1+2", "'=1+2"},
      {"=HYPERLINK(\"http://x\";\"clic\")", "\"'=HYPERLINK(\"\"http://x\"\";\"\"clic\"\")\""},
      {"+33 1 23", "'+33 1 23"},
      {"-moins", "'-moins"},
      {"@SOMME(A1)", "'@SOMME(A1)"},
      {"\tonglet", "'\tonglet"},
      {"\rretour", "\"'\rretour\""},
      {"CE =1+2", "CE =1+2"},
      {"'deja", "'deja"},
  };
  for (const auto& c : cas) {
    Travail w;
    const std::string csv = comites_csv(w, {c.nom});
    EXPECT_EQ(ligne_de(csv, 0), "0," + c.champ + ",\"1, rue de la Paix\",Tours,37000,0 2,2")
        << c.nom;
  }
  // A negative number is a number: never prefixed.
  Travail w;
  auto t = jeu_de_base();
  t->sorties[0].prixa = -1;
  enregistrer(*t, w.f);
  ASSERT_EQ(w.donnees({"exporter", "x"}).statut, 0);
  EXPECT_EQ(ligne_de(lis_fichier(w.racine.sous("x/sorties.csv")), 0),
            "0,0,Chambord,\"Blois\n(Loir-et-Cher)\",-1,20,30");
}

// For programs that read the CSV as data.
TEST(CsvFormat, RawTextsAreWrittenAsTheyAre) {
  Travail w;
  EXPECT_EQ(ligne_de(comites_csv(w, {"=1+2", "-x;y"}, {"--brut"}), 1),
            "1,-x;y,2 place Stanislas,Nancy,54000,1,1");
  Travail w2;
  EXPECT_EQ(ligne_de(comites_csv(w2, {"=1+2"}, {"--brut"}), 0),
            "0,=1+2,\"1, rue de la Paix\",Tours,37000,0 2,2");
}

TEST(CsvFormat, FrenchSpreadsheetsGetSemicolonsAndAByteOrderMark) {
  Travail w;
  const std::string csv = comites_csv(w, {"CE; Alpha, Tours"}, {"--tableur"});
  EXPECT_EQ(csv,
            "\xEF\xBB\xBFnumero;nom;adresse;ville;code;listecomm;nbcomm\r\n"
            "0;\"CE; Alpha, Tours\";1, rue de la Paix;Tours;37000;0 2;2\r\n"
            "1;\"CE \"\"Beta\"\"\";2 place Stanislas;Nancy;54000;1;1\r\n");
}

TEST(CsvFormat, TextsOfAnotherCodePageAreConvertedIntoUtf8) {
  // cp850, the French Windows console: 0x82 e acute, 0x83 a circumflex,
  // 0x87 c cedilla; cp1252: 0xE9 e acute. UTF-8 stays as it is.
  const std::string cp850 = "Th\x82\x83tre Fran\x87" "ais";
  const std::string utf8 = "Th\xC3\xA9\xC3\xA2tre Fran\xC3\xA7" "ais";
  Travail w;
  EXPECT_EQ(ligne_de(comites_csv(w, {cp850, utf8}), 0).substr(0, 2 + utf8.size()),
            "0," + utf8);
  EXPECT_EQ(ligne_de(lis_fichier(w.racine.sous("x/comites.csv")), 1).substr(0, 2 + utf8.size()),
            "1," + utf8);
  Travail w2;
  EXPECT_EQ(ligne_de(comites_csv(w2, {"Caf\xE9"}, {"--encodage", "CP1252"}), 0).substr(0, 7),
            "0,Caf\xC3\xA9");
  // A byte that the code page does not define becomes U+FFFD.
  Travail w3;
  EXPECT_EQ(ligne_de(comites_csv(w3, {"a\x81z"}, {"--encodage=CP1252"}), 0).substr(0, 7),
            "0,a\xEF\xBF\xBDz");
}

TEST(CsvFormat, OptionsOfTheExportAreUsageErrorsElsewhere) {
  Travail w;
  enregistrer(*jeu_de_base(), w.f);
  const struct {
    std::vector<std::string> arguments;
    std::string erreur;
  } cas[] = {
      {{"--encodage=PAS-UN-CODE", "exporter", "x"}, "encodage inconnu PAS-UN-CODE"},
      {{"exporter", "x", "--encodage"}, "--encodage attend un jeu de caracteres"},
      {{"exporter", "x", "--enc"}, "--encodage attend un jeu de caracteres"},
      {{"exporter", "x", "--doss"}, "--dossier attend un dossier"},
      {{"--tableur", "verifier"}, "--encodage, --tableur et --brut ne servent qu a exporter"},
      {{"verifier", "--brut"}, "--encodage, --tableur et --brut ne servent qu a exporter"},
      {{"--tableur=oui", "exporter", "x"}, "--tableur ne prend pas d argument"},
  };
  for (const auto& c : cas) {
    const Execution r = w.donnees(c.arguments);
    EXPECT_EQ(r.statut, 2) << c.erreur;
    EXPECT_EQ(r.erreurs, E + c.erreur + F);
    EXPECT_EQ(r.ecrit, "");
  }
}

TEST(CsvFormat, VerifierNotesTextsThatAreNotUtf8) {
  Travail w;
  auto t = jeu_de_base();
  ecriretexte(t->spectacles[1].lieu, "Th\x82\x83tre");
  ecriretexte(t->comites[0].ville, "Ch\xE2teau");
  ecriretexte(t->sorties[0].nom, "Ch\xC3\xA2teau de Chambord");  // UTF-8: no note
  enregistrer(*t, w.f);
  const Execution r = w.donnees({"verifier"});
  EXPECT_EQ(r.statut, 0);
  const std::string suite =
      " n est pas de l UTF-8 valide, exporter le convertit depuis --encodage (cp850 par "
      "defaut)\n";
  EXPECT_EQ(r.ecrit,
            "note : spectacle 1 : lieu" + suite + "note : comite 0 : ville" + suite +
                "Bilan : 2 spectacle(s), 2 comite(s), 3 commande(s), 2 facture(s), 1 "
                "sortie(s) ; 0 probleme(s), donnees saines.\n");
}
