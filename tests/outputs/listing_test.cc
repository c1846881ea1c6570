// billetterie-donnees lister: the search, ignoring case and accents (CP850
// texts too); columns aligned by display width; the cut to a terminal's
// width; control characters on a terminal; TSV; the command's errors.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <sstream>

#include "base/utf8.h"
#include "support/companion_fixture.h"
#include "outputs/listing.h"
#include "outputs/search.h"
#include "support/pty_session.h"

namespace {

// The numbers (first field) of the rows that a search keeps.
std::string numeros(const Liste& l) {
  std::string r;
  for (const auto& ligne : l.lignes) r += (r.empty() ? "" : " ") + ligne[0];
  return r;
}

// Councils and shows whose names mix cases, accents and code pages.
std::unique_ptr<Tables> jeu_de_noms() {
  auto t = tables_vides();
  ajoute(*t, uncomite("Th\xC3\xA9\xC3\xA2tre des Amis", {}, "", "Tours", 37000));  // UTF-8
  ajoute(*t, uncomite("CE CH\xB6TELET", {}, "", "Paris", 75001));           // CP850: Â
  ajoute(*t, uncomite("Cin\x82phile Club", {}, "", "Lyon", 69000));          // CP850: é
  ajoute(*t, uncomite("Amicale \xC5\x92uvres", {}, "", "M\xC3\xA2" "con", 71000));  // Œ
  ajoute(*t, uncomite("CE Alpha", {}, "", "Nancy", 54000));
  return t;
}

}  // namespace

TEST(Lister, SearchIgnoresCaseAndAccentsInEveryCodePage) {
  const auto t = jeu_de_noms();
  const VersUtf8 conv("CP850");
  const struct {
    std::string cherche;
    std::string trouves;
  } cas[] = {
      {"theatre", "0"},
      {"THÉÂTRE", "0"},
      {"chatelet", "1"},
      {"Châtelet", "1"},
      {"cinephile", "2"},
      {"oeuvres", "3"},
      {"macon", "3"},         // the town is a text too
      {"ce", "1 4"},
      {"ce alpha", "4"},      // every word
      {"alpha paris", ""},    // two words in two records: none
      {"amis theatre", "0"},  // in any order
      {"zzz", ""},
      {"   ", "0 1 2 3 4"},  // no word: all
  };
  for (const auto& c : cas) {
    const Liste l = liste(*t, TableListee::COMITES, mots_cherches(c.cherche), conv, {});
    EXPECT_EQ(numeros(l), c.trouves) << c.cherche;
  }
  // A word never runs across two texts: "Alpha" then "Nancy".
  EXPECT_EQ(numeros(liste(*t, TableListee::COMITES, mots_cherches("alphanancy"), conv, {})), "");
}

TEST(Lister, ColumnsAlignByDisplayWidthAndCutToTheTerminal) {
  auto t = tables_vides();
  ajoute(*t, uncomite("\xC3\x89t\xC3\xA9", {}, "", "Agen", 47000));              // Été
  ajoute(*t, uncomite("\xE6\x9D\xB1\xE4\xBA\xAC", {}, "", "Tokyo", 100));         // two wide
  ajoute(*t, uncomite("Cin\x82", {}, "", "E\xCC\x81vry", 91000));  // CP850, combining accent
  const VersUtf8 conv("CP850");
  Presentation p;
  std::ostringstream out;
  const Liste l = liste(*t, TableListee::COMITES, {}, conv, p);
  ecris_tableau(l.colonnes, l.lignes, p, out);
  EXPECT_EQ(out.str(),
            "numero  nom   ville  code postal  commandes\n"
            "     0  \xC3\x89t\xC3\xA9   Agen         47000          0\n"
            "     1  \xE6\x9D\xB1\xE4\xBA\xAC  Tokyo          100          0\n"
            "     2  Cin\xC3\xA9  E\xCC\x81vry         91000          0\n");

  // On a terminal of 20 columns: each line cut, an ellipsis in the last.
  p.terminal = true;
  p.largeur = 20;
  std::ostringstream coupe_;
  ecris_tableau(l.colonnes, l.lignes, p, coupe_);
  std::istringstream lignes(coupe_.str());
  for (std::string ligne; std::getline(lignes, ligne);) {
    EXPECT_EQ(largeur_affichage(ligne), 20u) << ligne;
    EXPECT_TRUE(ligne.ends_with("\xE2\x80\xA6")) << ligne;
  }
  // A wide character that would straddle the cut is left out whole.
  EXPECT_EQ(coupe("ab\xE6\x9D\xB1\xE4\xBA\xAC", 4), "ab\xE2\x80\xA6");
  EXPECT_EQ(coupe("abcd", 4), "abcd");
}

TEST(Lister, ControlCharactersReachNoTerminalAndTsvKeepsFieldsApart) {
  auto t = tables_vides();
  ajoute(*t, uncomite("A\x1B]0;titre\x07", {}, "", "Tab\there\nlf\\", 1));
  const VersUtf8 conv("CP850");
  Presentation terminal{true, 0, false};
  const Liste l = liste(*t, TableListee::COMITES, {}, conv, terminal);
  EXPECT_EQ(l.lignes[0][1], "A^[]0;titre^G");

  std::ostringstream tsv;
  const Presentation p{false, 0, true};
  const Liste brute = liste(*t, TableListee::COMITES, {}, conv, p);
  ecris_tableau(brute.colonnes, brute.lignes, p, tsv);
  EXPECT_EQ(tsv.str(),
            "numero\tnom\tville\tcode postal\tcommandes\n"
            "0\tA\x1B]0;titre\x07\tTab\\there\\nlf\\\\\t1\t0\n");
}

// An outing's order names its category a, e or u, a show's its seat type
// as stored; a letter no order should hold is shown as it is.
TEST(Lister, AnOrdersTypeIsTheSeatTypeOrTheCategory) {
  auto t = tables_vides();
  ajoute(*t, uncomite("CE"));
  ajoute(*t, unspectacle("Tosca"));
  ajoute(*t, unesortie("Rafting"));
  const struct {
    int32_t genre;
    char lettre;
    const char* type;
  } cas[] = {
      {GENRE_SORTIE, 'a', "a"},    {GENRE_SORTIE, 'b', "e"},    {GENRE_SORTIE, 'c', "u"},
      {GENRE_SORTIE, 'x', "x"},    {GENRE_SPECTACLE, 'b', "b"}, {GENRE_SPECTACLE, 'c', "c"},
      {3, 'b', "b"},
  };
  for (const auto& c : cas) ajoute(*t, unecommande(c.genre, 0, 0, 1, {1, 1, 25}, c.lettre));
  const VersUtf8 conv("CP850");
  const Liste l = liste(*t, TableListee::COMMANDES, {}, conv, {});
  ASSERT_EQ(l.lignes.size(), std::size(cas));
  for (size_t k = 0; k < std::size(cas); ++k) EXPECT_EQ(l.lignes[k][4], cas[k].type) << k;
}

TEST(Lister, TheCommandListsEachTableWholeWhenPiped) {
  Travail w;
  enregistrer(*jeu_de_base(), w.f);
  const struct {
    std::vector<std::string> arguments;
    std::string ecrit;
  } cas[] = {
      {{"lister", "commandes"},
       "numero  comite     spectacle ou sortie  genre      type  places  date\n"
       "     0  CE Alpha   Cyrano, \"le retour\"  spectacle  a          4  01/05/25\n"
       "     1  CE \"Beta\"  Chambord             sortie     e          1  03/02/25\n"
       "     2  CE Alpha   Concert              spectacle  c          2  15/12/24\n"},
      {{"lister", "spectacles", "--cherche", "chatelet"},
       "numero  nom                  lieu                 date      reste a  reste b  reste c\n"
       "     0  Cyrano, \"le retour\"  Th\xC3\xA9\xC3\xA2tre du Ch\xC3\xA2telet  12/06/25       96"
       "       50       20\n"},
      {{"lister", "factures", "--format", "tsv"},
       "numero\tcomite\tmois\tmontant\n0\tCE \"Beta\"\t03/25\t20\n1\tCE Alpha\t01/25\t40\n"},
      {{"lister", "sorties", "--cherche", "nul part"},
       "numero  nom  lieu  prix a  prix e  prix u\n"},
  };
  for (const auto& c : cas) {
    Execution r = w.donnees(c.arguments);
    EXPECT_EQ(r.statut, 0) << c.arguments[1] << r.erreurs;
    EXPECT_EQ(r.ecrit, c.ecrit) << c.arguments[1];
    EXPECT_EQ(r.erreurs, "");
  }
}

TEST(Lister, OnATerminalLinesAreCutToItsWidth) {
  Travail w;
  enregistrer(*jeu_de_base(), w.f);
  PtySession s(w.racine.chemin(), BILLETTERIE_DONNEES_BIN, {"COLUMNS=30"},
               {"lister", "spectacles"});
  ASSERT_EQ(s.fin(), 0);
  // The pseudo-terminal turns each LF into CR LF.
  EXPECT_NE(s.recu().find("     0  Cyrano, \"le retour\"  \xE2\x80\xA6\r\n"), std::string::npos)
      << s.recu();
}

TEST(Lister, AnUnknownTableOrAMisplacedOptionIsAUsageError) {
  Travail w;
  const struct {
    std::vector<std::string> arguments;
    std::string erreur;
  } cas[] = {
      {{"lister", "clients"},
       "table inconnue clients, ni spectacles, ni sorties, ni comites, ni commandes, ni factures"},
      {{"lister"}, "lister attend une table : spectacles, sorties, comites, commandes ou factures"},
      {{"lister", "comites", "--format", "csv"}, "format inconnu csv, ni texte ni tsv"},
      {{"verifier", "--cherche", "a"}, "--cherche et --format ne servent qu a lister"},
  };
  for (const auto& c : cas) {
    Execution r = w.donnees(c.arguments);
    EXPECT_EQ(r.statut, 2) << c.erreur;
    EXPECT_EQ(r.erreurs, "billetterie-donnees : erreur d usage : " + c.erreur +
                             " (billetterie-donnees --help donne l usage)\n");
  }
}

TEST(Lister, ARunningSessionsUnsavedEntriesAreNamedAndReadFromItsCopyUntouched) {
  Travail w;
  enregistrer(*jeu_de_base(), w.f);
  PtySession s(w.racine.chemin());
  ASSERT_TRUE(s.attends("votre choix?\r\n"));
  s.envoie("3\rCE Ch\xC3\xA2teau-Gontier\rrue\rville\r1\r");
  ASSERT_TRUE(s.attends("Appuyez sur une touche pour poursuivre\r\n")) << s.recu();
  ASSERT_TRUE(s.attends_touche());
  s.envoie(" ");
  ASSERT_TRUE(s.attends("votre choix?\r\n"));
  const std::string etat = w.racine.sous(std::string(DOSSIER_ETAT) + "/billetterie");
  const auto copie = contenu(etat);
  ASSERT_EQ(copie.size(), 1u);
  struct stat avant;
  ASSERT_EQ(::stat((etat + "/" + copie.begin()->first).c_str(), &avant), 0);

  Execution r = w.donnees({"lister", "comites", "--cherche", "chateau"});
  EXPECT_EQ(r.statut, 0) << r.erreurs;
  EXPECT_EQ(r.erreurs,
            "billetterie-donnees : une session de billetterie en cours a des saisies non "
            "enregistrees, elles ne sont pas encore dans les fichiers (--avec-non-enregistre les "
            "montre)\n");
  EXPECT_EQ(r.ecrit, "numero  nom  ville  code postal  commandes\n");

  r = w.donnees({"lister", "comites", "--cherche", "chateau", "--avec-non-enregistre"});
  EXPECT_EQ(r.statut, 0) << r.erreurs;
  EXPECT_EQ(r.ecrit,
            "numero  nom                 ville  code postal  commandes\n"
            "     0  CE Ch\xC3\xA2teau-Gontier  ville            1          0\n");
  EXPECT_NE(r.erreurs.find("copie de secours de la session en cours"), std::string::npos);

  // The copy is as it was, and still the session's: its quit asks first.
  EXPECT_EQ(contenu(etat), copie);
  struct stat apres;
  ASSERT_EQ(::stat((etat + "/" + copie.begin()->first).c_str(), &apres), 0);
  EXPECT_EQ(apres.st_mtim.tv_nsec, avant.st_mtim.tv_nsec);
  EXPECT_EQ(apres.st_mode, avant.st_mode);
  s.signale(SIGKILL);
  s.fin();

  // No session any more: the copy it left is no running one's.
  r = w.donnees({"lister", "comites", "--avec-non-enregistre"});
  EXPECT_EQ(r.erreurs, "billetterie-donnees : aucune session en cours n a de saisies non "
                       "enregistrees, les fichiers sont lus\n");
  EXPECT_EQ(contenu(etat), copie);
}
