// What every action of the menu refuses: a display, a number not in use;
// an add action, a full table (and, for orders and invoices, no council),
// with one line, before asking anything and changing nothing.
#include <gtest/gtest.h>

#include <cstring>

#include "support/piped_session.h"
#include "support/records_builder.h"
#include "support/scripted_console.h"

namespace {

// The choices tested here never need a file, so a directory that does not exist will do.
const Fichiers AUCUN = fichiers_dans("/nonexistent-billetterie-dir/");

}  // namespace

// Sets each count directly without filling any record, because a refused number must be turned
// away before its record is read.
TEST(Refusal, EveryDisplayRefusesANumberNotInUseInRed) {
  const struct {
    int32_t choix;
    // A pointer to member lets one loop set the count of whichever table the display reads.
    int32_t Tables::*compte;
    const char* question;
    const char* libelle;
  } affichages[] = {
      {2, &Tables::finspect, "quel est le numero du spectacle que vous souhaitez visualiser ?",
       " spectacles est/sont enregistre(s). )"},
      {22, &Tables::finsort, "quel est le numero de la sortie que vous souhaitez visualiser ?",
       " sorties est/sont enregistree(s). )"},
      {4, &Tables::fince, "quel est le numero du comite que vous souhaitez visualiser ?",
       " comites est/sont enregistre(s). )"},
      {6, &Tables::fincomm, "quel est le numero de commande que vous souhaitez visualiser ?",
       " commande(s) est/sont enregistre(s). )"},
      {8, &Tables::finfact, "quel est le numero de facture que vous souhaitez visualiser ?",
       " facture(s) est/sont enregistre(s). )"},
  };
  // An empty table refuses even 0; the count itself and any number past it
  // name nothing.
  const struct {
    // With a count of 3 the numbers in use are 0 to 2, so 3 is the first one refused and 40 is
    // well past it.
    int32_t compte;
    const char* reponse;
  } nombres[] = {{0, "0"}, {0, "1"}, {3, "3"}, {3, "40"}};
  for (const auto& a : affichages)
    for (const auto& n : nombres) {
      SCOPED_TRACE(testing::Message() << "choice " << a.choix << ", count " << n.compte
                                      << ", answer " << n.reponse);
      auto t = tables_vides();
      (*t).*a.compte = n.compte;
      ScriptedConsole con({n.reponse});
      con.couleur(GRIS);
      // Calls the action of one choice directly, so neither the menu nor the pause appears in the
      // text.
      execute(con, *t, AUCUN, a.choix);
      // The count is shown before the number is asked. Choice 6 with a count of 3, for example,
      // prints "( 3 commande(s) est/sont enregistre(s). )", then the refusal in red and the return
      // to grey.
      EXPECT_EQ(con.marque(), "{7}cas " + std::to_string(a.choix) + "\n" + a.question + "\n( " +
                                  std::to_string(n.compte) + a.libelle +
                                  "\nnumero ? {4} Ce numero n est pas disponible.\n{7}");
      EXPECT_EQ(con.couleur_courante(), GRIS);
      EXPECT_EQ(con.lignes_restantes(), 0u);
    }
}

// Orders and invoices have two reasons to refuse. The rows with every table full and fince at 0
// fix which comes first: the full table is told, not the absence of a council.
TEST(Refusal, AnAddActionRefusesBeforeAskingAndChangesNothing) {
  const std::string SANS_CE = "Aucun comite n est enregistre, ajoutez d abord un CE.\n";
  // With pleines every table is full; fince is set after.
  const struct {
    int32_t choix;
    bool pleines;
    int32_t fince;
    std::string ligne;
  } cas[] = {
      {1, true, CAPACITE,
       "La table des spectacles est pleine, aucun spectacle ne peut etre ajoute.\n"},
      {12, true, CAPACITE,
       "La table des sorties est pleine, aucune sortie ne peut etre ajoutee.\n"},
      {3, true, CAPACITE, "La table des comites est pleine, aucun comite ne peut etre ajoute.\n"},
      {5, true, CAPACITE,
       "La table des commandes est pleine, aucune commande ne peut etre ajoutee.\n"},
      {5, true, 0, "La table des commandes est pleine, aucune commande ne peut etre ajoutee.\n"},
      {5, false, 0, SANS_CE},
      {7, true, CAPACITE,
       "La table des factures est pleine, aucune facture ne peut etre ajoutee.\n"},
      {7, true, 0, "La table des factures est pleine, aucune facture ne peut etre ajoutee.\n"},
      {7, false, 0, SANS_CE},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(testing::Message() << "choice " << c.choix << ", fince " << c.fince);
    auto t = tables_vides();
    // The count alone makes a table full; the records themselves stay blank.
    if (c.pleines) t->finspect = t->finsort = t->fincomm = t->finfact = CAPACITE;
    t->fince = c.fince;
    // Scratch records left by an earlier entry stay as they are.
    std::memset(&t->spectcour, 0x5A, sizeof t->spectcour);
    // A pattern other than zero is needed: clearing a scratch record that was already zero would
    // leave no trace.
    std::memset(&t->sortcour, 0x5A, sizeof t->sortcour);
    std::memset(&t->cecour, 0x5A, sizeof t->cecour);
    std::memset(&t->commcour, 0x5A, sizeof t->commcour);
    std::memset(&t->factcour, 0x5A, sizeof t->factcour);
    auto avant = tables_vides();
    // Copies the whole of the tables after the patterns are in place, so the comparison at the end
    // covers scratch records, counts and unused slots alike.
    std::memcpy(avant.get(), t.get(), sizeof(Tables));

    // Plausible answers are ready, so an action that wrongly began its dialogue would take some of
    // them and the count of lines left would fall below 11.
    ScriptedConsole con({"a", "0", "1", "1", "1", "1", "1", "1", "1", "1", "1"});
    con.couleur(GRIS);
    execute(con, *t, AUCUN, c.choix);
    // A single piece means that the trace and the refusal share one colour: unlike the displays,
    // an add action does not refuse in red.
    EXPECT_EQ(con.pieces(), (std::vector<ScriptedConsole::Piece>{
                                {GRIS, "cas " + std::to_string(c.choix) + "\n" + c.ligne}}));
    EXPECT_EQ(con.lignes_restantes(), 11u);  // nothing asked
    EXPECT_TRUE(memes(*t, *avant));
  }
}
