// The issuer file read line by line, the year with or without the
// century, the amounts as French writes them; and the document commands'
// usage errors. Built with or without cairo.
#include <gtest/gtest.h>

#include <climits>

#include "support/companion_fixture.h"
#include "documents/invoice_content.h"
#include "documents/issuer.h"

// Checks the issuer file parser, the year and amount writers, and the argument checks of the
// document commands. The first three tests call the functions directly on literal text and values;
// the last runs billetterie-donnees and compares its status and both outputs. Each test builds its
// own input, so none depends on the order they run in.
TEST(IssuerFile, ReadsEveryKeyAndRefusesALineItCannotRead) {
  const VersUtf8 cp850("CP850");
  const Emetteur e = lis_emetteur(
      "# commentaire\n\n  nom =  Billetterie  \r\nadresse = 1 rue A\nadresse = 2 rue B\n"
      "identifiant = SIRET 1\ntva = TVA\nconditions = 30 jours\nretard = 40 \x80\n"
      "mention = M1\nmention = M2\nsiecle = 20",
      cp850);
  EXPECT_TRUE(e.trouve);
  // The spaces around the value and the carriage return before the newline must both be gone.
  EXPECT_EQ(e.nom, "Billetterie");
  // A repeated adresse adds a line in file order instead of replacing the one before; mention does
  // the same.
  EXPECT_EQ(e.adresse, (std::vector<std::string>{"1 rue A", "2 rue B"}));
  EXPECT_EQ(e.identifiant, "SIRET 1");
  EXPECT_EQ(e.retard, "40 \xC3\x87");  // not UTF-8: CP850, 0x80 is Ç
  EXPECT_EQ(e.mentions, (std::vector<std::string>{"M1", "M2"}));
  // This last line of the text ends without a newline and must still be read.
  EXPECT_EQ(e.siecle, 20);

  const struct {
    const char* texte;
    int ligne;
    const char* message;
  } fautes[] = {
      {"nom = A\nadresse 1 rue\n", 2, "ni commentaire ni cle = valeur"},
      {"couleur = rouge\n", 1, "cle inconnue (nom, adresse, identifiant, tva, conditions, retard, "
                               "mention ou siecle)"},
      {"siecle = 2x\n", 1, "siecle attend un nombre de 0 a 99"},
      {"\nsiecle = 100\n", 2, "siecle attend un nombre de 0 a 99"},
  };
  for (const auto& f : fautes) {
    try {
      lis_emetteur(f.texte, cp850);
      // Reached only if the faulty line was accepted, since a refusal leaves by the exception.
      ADD_FAILURE() << f.texte;
    } catch (const ErreurEmetteur& err) {
      EXPECT_EQ(err.ligne, f.ligne) << f.texte;
      EXPECT_EQ(err.message, f.message) << f.texte;
    }
  }
}

TEST(IssuerFile, TheCenturyMakesTwoDigitYearsWhole) {
  EXPECT_EQ(annee_ecrite(30, 20), "2030");
  // The year's leading zero must survive: century 20 and year 5 give 2005, not 205.
  EXPECT_EQ(annee_ecrite(5, 20), "2005");
  EXPECT_EQ(annee_ecrite(30, std::nullopt), "30");
  EXPECT_EQ(annee_ecrite(1998, 20), "1998");  // no two-digit year
  EXPECT_EQ(annee_ecrite(-1, 20), "-1");
}

TEST(InvoiceAmount, GroupsDigitsInThreesAndKeepsTheSign) {
  // The no-break space U+00A0 in UTF-8, expected between groups and before the euro sign.
  const std::string S = "\xC2\xA0";
  EXPECT_EQ(montant_ecrit(0), "0" + S + "€");
  EXPECT_EQ(montant_ecrit(999), "999" + S + "€");
  EXPECT_EQ(montant_ecrit(1500), "1" + S + "500" + S + "€");
  EXPECT_EQ(montant_ecrit(-1234567), "-1" + S + "234" + S + "567" + S + "€");
  // INT64_MIN has no positive counterpart in int64_t, so dropping the sign by a plain negation
  // would overflow; all 19 digits must come out.
  EXPECT_EQ(montant_ecrit(INT64_MIN),
            "-9" + S + "223" + S + "372" + S + "036" + S + "854" + S + "775" + S + "808" + S + "€");
}

TEST(InvoiceUsage, AWrongDocumentCommandLineIsAUsageError) {
  Travail w;
  const std::string E = "billetterie-donnees : erreur d usage : ";
  const std::string F = " (billetterie-donnees --help donne l usage)\n";
  const struct {
    // After --, the -1 is an argument and no option, so it is refused as an invoice number;
    // 99999999999 is all digits but beyond int32_t.
    std::vector<std::string> arguments;
    std::string erreur;
  } cas[] = {
      {{"facture"}, "facture attend un seul argument, le numero de la facture (0, 1, 2...)"},
      {{"facture", "--", "-1"}, "facture attend un seul argument, le numero de la facture (0, 1, 2...)"},
      {{"facture", "3x"}, "facture attend un seul argument, le numero de la facture (0, 1, 2...)"},
      {{"facture", "99999999999"},
       "facture attend un seul argument, le numero de la facture (0, 1, 2...)"},
      {{"facture", "1", "--sortie"}, "--sortie attend un fichier"},
      {{"facture", "1", "--sortie", "pdf/"}, "--sortie attend un fichier"},
      {{"facture", "1", "--mois", "3"},
       "--mois, --annee, --dossier-sortie et --un-seul-fichier ne servent qu a factures"},
      {{"facture", "1", "--tableur"}, "--tableur et --brut ne servent qu a exporter"},
      {{"factures", "--mois", "3"}, "factures attend --mois M et --annee A"},
      {{"factures", "--mois", "mars", "--annee", "25"}, "--mois attend un nombre entier"},
      {{"factures", "--mois", "3", "--annee", "25", "--sortie", "x.pdf"},
       "--sortie ne sert qu a facture"},
      {{"factures", "--mois", "3", "--annee", "25", "--dossier-sortie"},
       "--dossier-sortie attend un dossier"},
      {{"verifier", "--emetteur", "e.txt"}, "--emetteur ne sert qu aux factures"},
  };
  for (const auto& c : cas) {
    Execution r = w.donnees(c.arguments);
    EXPECT_EQ(r.statut, 2) << c.erreur;
    // Compared whole, so an additional line on the error output fails the case too.
    EXPECT_EQ(r.erreurs, E + c.erreur + F);
    EXPECT_EQ(r.ecrit, "");
  }
}
