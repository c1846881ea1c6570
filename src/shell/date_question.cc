/*
 * Asks for the three parts in turn, without checking that together they form a real date.
 */
#include "shell/date_question.h"

#include "shell/readers.h"

date demandedate(Console& con) {
  date d;
  con.ligne("date (jour) ?");
  d.jour = lirenombre(con, JOUR);
  con.ligne("date (mois) ?");
  d.mois = lirenombre(con, MOIS);
  con.ligne("date (annee) ?");
  d.annee = lirenombre(con, ANNEE);
  return d;
}
