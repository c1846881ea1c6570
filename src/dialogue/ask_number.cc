/*
 * Both questions read through lirenombre and let designe judge the number against the count; after
 * a refusal demandenumero gives up, while exigenumero asks again.
 */
#include "dialogue/ask_number.h"

#include "dialogue/readers.h"
#include "model/tables.h"

std::optional<int32_t> demandenumero(Console& con, std::string_view question,
                                     int32_t compte, std::string_view libelle) {
  con.ligne(question);
  con.ecris("( ");
  con.ecrisnombre(compte);
  con.ligne(libelle);
  con.ecris("numero ? ");
  const int32_t n = lirenombre(con, Plage::POSITIF);
  if (designe(n, compte)) return n;
  con.couleur(ROUGE);
  con.ligne(" Ce numero n est pas disponible.");
  // The colour outlasts the line, so grey is set again before returning.
  con.couleur(GRIS);
  return std::nullopt;
}

int32_t exigenumero(Console& con, std::string_view question, int32_t compte,
                    std::string_view refus) {
  // With a count of 0 no number can name a record, so callers need a table that has one.
  for (;;) {
    con.ligne(question);
    const int32_t n = lirenombre(con, Plage::POSITIF);
    if (designe(n, compte)) return n;
    con.ligne(refus);
  }
}
