#include "shell/main_loop.h"

#include "billing/invoices.h"
#include "catalogue/outings.h"
#include "catalogue/shows.h"
#include "orders/councils.h"
#include "orders/orders.h"
#include "shell/menu.h"
#include "shell/readers.h"
#include "store/counters.h"
#include "store/file_error.h"

void execute(Console& con, Tables& t, const Fichiers& f, int32_t choix) {
  switch (choix) {
    case 0:
      con.ligne("cas 0");
      break;
    case 1:
      con.ligne("cas 1");
      if (ajoutspect(con, t)) inscrirespect(t, t.spectcour);
      break;
    case 2:
      con.ligne("cas 2");
      infospect(con, t);
      break;
    case 3:
      con.ligne("cas 3");
      if (ajoutce(con, t)) inscrirece(t, t.cecour);
      break;
    case 4:
      con.ligne("cas 4");
      infoce(con, t);
      break;
    case 5:
      con.ligne("cas 5");
      if (ajoutcomm(con, t)) inscrirecomm(t, t.commcour);
      break;
    case 6:
      con.ligne("cas 6");
      infocomm(con, t);
      break;
    case 7:
      con.ligne("cas 7");
      ajoutfact(con, t);
      break;
    case 8:
      con.ligne("cas 8");
      infofact(con, t);
      break;
    case 9:
      con.ligne("cas 9");
      modedev(con, t);
      break;
    case 10:
      con.ligne("cas10");
      enregistrer(t, f);
      break;
    case 11:
      con.ligne("cas11");
      charger(t, f);
      break;
    case 12:
      con.ligne("cas 12");
      if (ajoutsort(con, t)) inscriresort(t, t.sortcour);
      break;
    case 22:
      con.ligne("cas 22");
      infosort(con, t);
      break;
    case 102:
      con.ligne("cas102 - cette option n est plus valide.");
      break;
    default:
      break;
  }
}

int boucle(Console& con, Tables& t, const Fichiers& f) {
  int32_t choix = 1;
  while (choix != 0) {
    affmenu(con);
    try {
      choix = lirenombre(con, POSITIF);
    } catch (const FinDeSaisie&) {
      return 0;
    }
    try {
      execute(con, t, f, choix);
    } catch (const FinDeSaisie&) {
      con.erreur("billetterie : fin de l entree au milieu d une saisie, rien n a ete enregistre.");
      return SORTIE_FIN_DE_SAISIE;
    } catch (const ArretFichier& arret) {
      affichearret(con, arret);
      return arret.code;
    }
    con.ligne("Appuyez sur une touche pour poursuivre");
    if (!con.attendstouche()) return 0;
  }
  return 0;
}

int demarre(Console& con, Tables& t, const Fichiers& f) {
  t.finspect = 0;
  t.fince = 0;
  t.fincomm = 0;
  t.finfact = 0;
  t.finsort = 0;
  return boucle(con, t, f);
}
