/*
 * Judges an order date against a show date, and tells which show dates leave room for an earlier
 * order.
 */
#include "orders/order_date.h"

bool avantspectacle(Console& con, date commande, date spectacle) {
  bool accepte = false;
  if (commande.annee == spectacle.annee) {
    con.ligne("-dev-1");
    if (commande.mois == spectacle.mois) {
      con.ligne("-dev-2");
      // Equal days are refused: 5/3/24 against 5/3/24 prints "-dev-1" and "-dev-2", then returns
      // false.
      if (commande.jour < spectacle.jour) {
        con.ligne("-dev-3");
        accepte = true;
      }
    }
    if (commande.mois < spectacle.mois) {
      con.ligne("-dev-4");
      accepte = true;
    }
  }
  if (commande.annee < spectacle.annee) {
    con.ligne("-dev-5");
    accepte = true;
  }
  return accepte;
}

bool datable(date spectacle) {
  if (spectacle.annee != 0) return spectacle.annee > 0;
  if (spectacle.mois != 0) return spectacle.mois > 0;
  return spectacle.jour > 0;
}
