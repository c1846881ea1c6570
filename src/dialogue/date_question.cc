/*
 * Fills a date from three questions, day, month, then year, each read within its own Plage.
 */
#include "dialogue/date_question.h"

#include "dialogue/readers.h"

date demandedate(Console& con) {
  date d;
  con.ligne("date (jour) ?");
  d.jour = lirenombre(con, Plage::JOUR);
  con.ligne("date (mois) ?");
  d.mois = lirenombre(con, Plage::MOIS);
  con.ligne("date (annee) ?");
  d.annee = lirenombre(con, Plage::ANNEE);
  return d;
}
