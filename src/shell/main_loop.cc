/*
 * Runs the menu: boucle reads a number, execute finds it in the CHOIX table and runs its action
 * between two calls to the TravailNonEnregistre, accorde before and apres after. That object
 * decides whether the action may go ahead and keeps the rescue copy in step with the tables. Ends
 * of input and file errors travel as exceptions up to boucle, which turns them into exit statuses.
 * demarre must come first, since it zeroes the counts and offers the work left by an earlier
 * session.
 */
#include "shell/main_loop.h"

#include "billing/invoices.h"
#include "catalogue/outings.h"
#include "catalogue/shows.h"
#include "orders/councils.h"
#include "orders/orders.h"
#include "shell/menu.h"
#include "dialogue/readers.h"
#include "model/table_memory.h"
#include "shell/dev_mode.h"
#include "shell/stop_display.h"
#include "store/file_error.h"

namespace {

// What the store reports during a save or a load, said at once on the
// console's error output.
Rapport rapport_a(Console& con) {
  // The callback keeps a reference to the console, so it must not outlive con.
  return [&con](Annonce e) { afficheannonce(con, e); };
}

// One choice of the menu: its number, the trace line it prints first, what
// it does, and what it may discard or overwrite (asked about first). An
// add action fills the scratch record, which is appended only when its
// dialogue completed. The save forgets the rescue copy before a signal
// held meanwhile can end the program.
struct Choix {
  int32_t numero;
  const char* trace;
  void (*action)(Console& con, Tables& t, const Fichiers& f, TravailNonEnregistre& travail);
  Risque risque = Risque::AUCUN;
};

// execute searches this table in order and takes the first match, so a number must appear once. An
// entry without a Risque gets AUCUN: it runs unasked, and apres then looks for counts that grew.
// An action that discards or overwrites work needs its own Risque here, or no question is asked.
const Choix CHOIX[] = {
    {0, "cas 0", [](Console&, Tables&, const Fichiers&, TravailNonEnregistre&) {}, Risque::QUITTE},
    {1, "cas 1",
     [](Console& con, Tables& t, const Fichiers&, TravailNonEnregistre&) {
       if (ajoutspect(con, t)) inscrirespect(t, t.spectcour);
     }},
    {2, "cas 2", [](Console& con, Tables& t, const Fichiers&, TravailNonEnregistre&) { infospect(con, t); }},
    {3, "cas 3",
     [](Console& con, Tables& t, const Fichiers&, TravailNonEnregistre&) {
       if (ajoutce(con, t)) inscrirece(t, t.cecour);
     }},
    {4, "cas 4", [](Console& con, Tables& t, const Fichiers&, TravailNonEnregistre&) { infoce(con, t); }},
    {5, "cas 5",
     [](Console& con, Tables& t, const Fichiers&, TravailNonEnregistre&) {
       if (ajoutcomm(con, t)) inscrirecomm(t, t.commcour);
     }},
    {6, "cas 6", [](Console& con, Tables& t, const Fichiers&, TravailNonEnregistre&) { infocomm(con, t); }},
    {7, "cas 7",
     [](Console& con, Tables& t, const Fichiers&, TravailNonEnregistre&) {
       if (ajoutfact(con, t)) inscrirefact(t, t.factcour);
     }},
    {8, "cas 8", [](Console& con, Tables& t, const Fichiers&, TravailNonEnregistre&) { infofact(con, t); }},
    {9, "cas 9", [](Console& con, Tables& t, const Fichiers&, TravailNonEnregistre&) { modedev(con, t); }},
    {10, "cas10",
     [](Console& con, Tables& t, const Fichiers& f, TravailNonEnregistre& travail) {
       // The callback lets the store have the rescue copy dropped from inside the save, rather
       // than after enregistrer returns.
       afficheconservation(con, enregistrer(t, f, systeme_reel(), [&travail] { travail.enregistre(); },
                                            rapport_a(con)));
     },
     Risque::ENREGISTRE},
    {11, "cas11",
     [](Console& con, Tables& t, const Fichiers& f, TravailNonEnregistre&) {
       charger(t, f, systeme_reel(), rapport_a(con));
     },
     Risque::CHARGE},
    {12, "cas 12",
     [](Console& con, Tables& t, const Fichiers&, TravailNonEnregistre&) {
       if (ajoutsort(con, t)) inscriresort(t, t.sortcour);
     }},
    {22, "cas 22", [](Console& con, Tables& t, const Fichiers&, TravailNonEnregistre&) { infosort(con, t); }},
    {102, "cas102 - cette option n est plus valide.",
     [](Console&, Tables&, const Fichiers&, TravailNonEnregistre&) {}},
};

}  // namespace

Poursuite execute(Console& con, Tables& t, const Fichiers& f, TravailNonEnregistre& travail, int32_t choix) {
  for (const Choix& c : CHOIX) {
    if (c.numero != choix) continue;
    con.ligne(c.trace);
    const Accord accord = travail.accorde(con, c.risque);
    // A refusal returns before the action and before apres, so tables, files and rescue copy stay
    // as they were; the loop then goes on to its pause.
    if (accord != Accord::OUI) return accord == Accord::FIN ? Poursuite::FIN : Poursuite::SUITE;
    // Taken before the action, because apres recognises a new entry by comparing these counts with
    // the later ones.
    const Comptes avant = comptes_tables(t);
    // An exception from the action skips apres: a load stopped by a file error leaves the rescue
    // copy in place.
    c.action(con, t, f, travail);
    travail.apres(con, t, c.risque, avant);
    return c.risque == Risque::QUITTE ? Poursuite::QUITTE : Poursuite::SUITE;
  }
  // An unknown number prints no trace and does nothing; the loop still pauses before it shows the
  // menu again.
  return Poursuite::SUITE;
}

int boucle(Console& con, Tables& t, const Fichiers& f, TravailNonEnregistre& travail) {
  for (;;) {
    affmenu(con);
    int32_t choix;
    try {
      // Has its own try because an end of input means something else here: at the menu it is a
      // normal exit with success, while inside execute it interrupts a dialogue and gives
      // STATUT_FIN_DE_SAISIE.
      choix = lirenombre(con, Plage::POSITIF);
    } catch (const FinDeSaisie&) {
      travail.en_quittant(con);
      return STATUT_SUCCES;
    }
    Poursuite issue;
    try {
      issue = execute(con, t, f, travail, choix);
    } catch (const FinDeSaisie&) {
      con.erreur("billetterie : fin de l entree au milieu d une saisie, rien n a ete enregistre.");
      travail.en_quittant(con);
      return STATUT_FIN_DE_SAISIE;
    } catch (const ArretFichier& arret) {
      affichearret(con, arret);
      travail.en_quittant(con);
      return arret.code;
    }
    // The input ended at a guard's question, so there is no key to wait for: the pause is skipped.
    if (issue == Poursuite::FIN) {
      travail.en_quittant(con);
      return STATUT_SUCCES;
    }
    con.ligne("Appuyez sur une touche pour poursuivre");
    if (!con.attendstouche()) {
      travail.en_quittant(con);
      return STATUT_SUCCES;
    }
    // Tested after the pause, so that the choice 0 also waits for a key. No en_quittant is needed,
    // since apres has already dropped the rescue copy.
    if (issue == Poursuite::QUITTE) return STATUT_SUCCES;
  }
}

int demarre(Console& con, Tables& t, const Fichiers& f, TravailNonEnregistre& travail) {
  // Must precede propose, which may fill the tables with a recovered session; zeroing afterwards
  // would lose it.
  comptes_a_zero(t);
  if (!travail.propose(con, t)) return STATUT_SUCCES;
  return boucle(con, t, f, travail);
}
