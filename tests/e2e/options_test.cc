// The command line of billetterie: --help and --version print and end, a
// wrong command line is one line on standard error and status 2 before
// anything else; --couleur with piped output.
#include <gtest/gtest.h>

#include "shell/options.h"
#include "support/menu_text.h"
#include "support/program.h"

namespace {

const std::string PROGRAMME = BILLETTERIE_BIN;

// The scratch directory is static: the first call creates it and every later run in this process
// starts in the same one, so a file left by one run would be there for the next. The default input
// picks 0 at the menu and answers the pause that follows.
Execution avec(const std::vector<std::string>& arguments, const std::string& entree = "0\n\n") {
  static DossierTemporaire d;
  return lance(entree, d.chemin(), 10.0, PROGRAMME, arguments);
}

}  // namespace

// The rows also cover a colour option placed before --help, which leaves the usage text unchanged,
// and --vers, a shortened name that gives the same answer as --version.
TEST(Options, HelpAndVersionPrintAndEnd) {
  const struct {
    std::vector<std::string> arguments;
    std::string attendu_affiche;
  } cas[] = {
      {{"--help"}, USAGE_BILLETTERIE},
      {{"-h"}, USAGE_BILLETTERIE},
      {{"--couleur=jamais", "--help"}, USAGE_BILLETTERIE},
      {{"--version"}, "billetterie " BILLETTERIE_VERSION "\n"},
      {{"--vers"}, "billetterie " BILLETTERIE_VERSION "\n"},
  };
  for (const auto& c : cas) {
    const Execution r = avec(c.arguments);
    EXPECT_EQ(r.statut, 0) << c.arguments[0];
    EXPECT_EQ(r.ecrit, c.attendu_affiche) << c.arguments[0];
    EXPECT_EQ(r.erreurs, "");
  }
  // The expected texts above are built from the same macro, so they would still match if it were
  // empty; this check rules that out.
  EXPECT_NE(std::string(BILLETTERIE_VERSION), "");
}

// Each row holds only the middle of the message; the loop adds the fixed start and end. In the
// last row, -- ends the options, so the --help after it counts as a plain argument.
TEST(Options, AWrongCommandLineIsOneLineAndStatus2BeforeAnythingElse) {
  const struct {
    std::vector<std::string> arguments;
    std::string erreur;
  } cas[] = {
      {{"--vite"}, "option inconnue --vite"},
      {{"-x"}, "option inconnue -x"},
      {{"--help=oui"}, "--help ne prend pas d argument"},
      {{"--couleur"}, "--couleur attend auto, toujours ou jamais"},
      {{"--couleur=bleu"}, "--couleur attend auto, toujours ou jamais, pas bleu"},
      {{"menu"}, "argument inattendu menu"},
      {{"--", "--help"}, "argument inattendu --help"},
  };
  for (const auto& c : cas) {
    // Input that would save a set: nothing of it is read.
    const Execution r = avec(c.arguments, "10\n\n0\n\n");
    EXPECT_EQ(r.statut, 2) << c.erreur;
    EXPECT_EQ(r.erreurs,
              "billetterie : erreur d usage : " + c.erreur + " (billetterie --help donne l usage)\n");
    // Not even the menu may appear, so the refusal comes before the session starts.
    EXPECT_EQ(r.ecrit, "");
  }
}

TEST(Options, ColoursOnPipedOutputOnlyWhenAskedFor) {
  const Execution sans = avec({"--couleur=auto"});
  EXPECT_EQ(sans.ecrit, MENU + "cas 0\n" + PAUSE);
  EXPECT_EQ(avec({"--couleur=jamais"}).ecrit, sans.ecrit);
  // Colours always, the clear screen only on a terminal.
  const Execution toujours = avec({"--couleur=toujours"});
  EXPECT_EQ(toujours.statut, 0);
  // A colour code stays in force until the next one, so choices 2, 12 and 22 carry none and keep
  // the 92 set before choice 1. The final reset comes after the last pause.
  EXPECT_EQ(toujours.ecrit,
            "\n*** Menu ***\n\x1b[92m1 ajouter un spectacle\n2 informations sur un spectacle\n"
            "12 ajouter une sortie\n22 informations sur une sortie\n"
            "\x1b[96m3 ajouter un CE\n4 informations sur un CE\n"
            "\x1b[91m5 ajouter commande\n6 informations sur une commande\n"
            "\x1b[95m7 ajouter une facture\n8 afficher une facture\n"
            "\x1b[93m9 mode developpeur\n"
            "\x1b[97m10 enregistrer donnees\n11 charger donnees\n"
            "\x1b[37m0 pour quitter\nvotre choix?\ncas 0\n" +
                PAUSE + "\x1b[0m");
}
