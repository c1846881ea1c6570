// The words of the file-error stop: the two lines of its location on the
// output, then on the error output the name in the way and what the stop
// left, from the facts the store gives; and the line of a completed
// recovery.
#include "shell/stop_display.h"

#include <gtest/gtest.h>

#include "store/save_names.h"
#include "support/scripted_console.h"

namespace {

// Ends with a slash because file names are joined to it directly in the expected lines.
const std::string D = "Informatique/Kelvora/";
// Follows the full path of the name in the way. This line comes before the one telling what became
// of the save, when there is one.
const std::string OBSTACLE = " n est pas un fichier ordinaire et barre le chemin des donnees ; "
                             "deplacez-le ou supprimez-le.\n";
// Expected for a stop before the commit point, when the old files are still the valid ones.
const std::string ANNULE =
    "billetterie : enregistrement annule, les fichiers de donnees sont restes tels qu ils "
    "etaient.\n";
// Expected for a stop after the commit point: the save counts as made, and the next opening of the
// data finishes it.
const std::string INACHEVE =
    "billetterie : enregistrement valide mais inacheve, il sera termine a la prochaine ouverture "
    "des donnees.\n";

}  // namespace

// Each row gives the facts of a stop by hand, so no file is touched. The value of Reste chooses
// the last line on the error output, and the flag before it adds the line on the name in the way.
// With RIEN_A_DIRE and no such flag the error output stays empty.
TEST(Affichearret, TheLocationThenWhatTheStopLeft) {
  const struct {
    const char* cas;
    // The fields in order: the error code, the place of the stop, the data directory, the file
    // name concerned or none, whether that name is in the way, and what the stop left.
    ArretFichier arret;
    std::string erreurs;
  } cas[] = {
      {"a load's own stop",
       {CODE_ABSENT, emplacement(Action::CHARGE, 6, Etape::EXAMEN), D, "", false,
        Reste::RIEN_A_DIRE},
       ""},
      {"a save without the data directory",
       {CODE_DOSSIER, emplacement(Action::ENREGISTRE, 0, Etape::OUVRE_DOSSIER), D, "", false,
        Reste::RIEN_ECRIT_SANS_DOSSIER},
       "billetterie : enregistrement annule, le dossier des donnees " + D +
           " n existe pas ; rien n a ete ecrit.\n"},
      {"a save while another instance holds the lock",
       {CODE_ACCES, emplacement(Action::ENREGISTRE, 0, Etape::VERROU), D, "", false,
        Reste::RIEN_ECRIT_VERROU},
       "billetterie : enregistrement annule, une autre instance de billetterie ou de "
       "billetterie-donnees enregistre ou lit ces donnees en ce moment ; rien n a ete ecrit.\n"},
      {"a save stopped before its commit point",
       {CODE_MATERIEL, emplacement(Action::ENREGISTRE, 2, Etape::ECRIT), D, "", false,
        Reste::ANNULE},
       ANNULE},
      {"a save stopped after its commit point",
       {CODE_MATERIEL, emplacement(Action::ENREGISTRE, 2, Etape::RENOMME), D, "", false,
        Reste::INACHEVE},
       INACHEVE},
      {"a commit record that does not check",
       {CODE_JOURNAL, emplacement(Action::CHARGE, EMPLACEMENT_JOURNAL, Etape::JOURNAL), D,
        nom_journal(), false, Reste::RIEN_TOUCHE_JOURNAL_ABIME},
       "billetterie : " + D + nom_journal() + " est illisible ou abime ; rien n a ete touche.\n"},
      {"a file that matches neither set",
       {CODE_DISCORDANT, emplacement(Action::ENREGISTRE, 1, Etape::JOURNAL), D, nom_fichier(0),
        false, Reste::RIEN_TOUCHE_DISCORDANT},
       "billetterie : " + D + nom_fichier(0) + " ne correspond pas au journal " + D +
           nom_journal() + " ; rien n a ete touche.\n"},
      {"a name in the way of a load",
       {CODE_PAS_FICHIER, emplacement(Action::CHARGE, 2, Etape::NETTOIE), D,
        nom_temporaire(nom_fichier(1)), true, Reste::RIEN_A_DIRE},
       "billetterie : " + D + nom_temporaire(nom_fichier(1)) + OBSTACLE},
      {"a name in the way of a save",
       {CODE_PAS_FICHIER, emplacement(Action::ENREGISTRE, 2, Etape::NETTOIE), D,
        nom_temporaire(nom_fichier(1)), true, Reste::ANNULE},
       "billetterie : " + D + nom_temporaire(nom_fichier(1)) + OBSTACLE + ANNULE},
      {"a name in the way of a recovery",
       {CODE_PAS_FICHIER, emplacement(Action::CHARGE, EMPLACEMENT_JOURNAL, Etape::NETTOIE), D,
        nom_temporaire(nom_journal()), true, Reste::INACHEVE},
       "billetterie : " + D + nom_temporaire(nom_journal()) + OBSTACLE + INACHEVE},
  };
  // The location is rebuilt here from the same place value through adresse, so the test fixes its
  // layout and not the numbers themselves.
  for (const auto& c : cas) {
    ScriptedConsole con;
    affichearret(con, c.arret);
    // Eight hexadecimal digits and the closing zero; snprintf would cut anything longer.
    char lieu[9];
    std::snprintf(lieu, sizeof lieu, "%08X", static_cast<unsigned>(adresse(c.arret.ou)));
    // The second line keeps the first five digits and ends in 000: a location of 0040A1B2 would
    // give 0x0040A000 under it.
    EXPECT_EQ(con.texte(), "Runtime error " + std::to_string(c.arret.code) + " at 0x" + lieu +
                               "\n  0x" + std::string(lieu, 5) + "000\n\n")
        << c.cas;
    // The two outputs are compared apart, so a notice printed on the ordinary output would fail
    // here.
    EXPECT_EQ(con.erreurs(), c.erreurs) << c.cas;
  }
}

TEST(Affichearret, ACompletedRecoveryIsOneLine) {
  ScriptedConsole con;
  afficheannonce(con, Annonce::ENREGISTREMENT_TERMINE);
  // Unlike a stop, the notice leaves the ordinary output untouched.
  EXPECT_EQ(con.texte(), "");
  EXPECT_EQ(con.erreurs(), "billetterie : un enregistrement interrompu a ete termine.\n");
}
