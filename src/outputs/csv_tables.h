// The five tables as CSV text: a header row of the records' field names,
// with numero, the record's number, first, then one row per record in use.
// Texts give their significant bytes only, in UTF-8.
#pragma once

#include <array>
#include <string>

#include "outputs/csv.h"
#include "model/table_description.h"
#include "model/tables.h"

struct TableCsv {
  const char* nom;  // the file's name
  std::string contenu;
};

// In the order spectacles, sorties, comites, commandes, factures.
// commandes.csv names the order's own numero field numspectsort (numero is
// the record's number) and adds nomce and nomspectsort; factures.csv adds
// nomce and the month it bills, moiscommandes and anneecommandes. A
// reference that names no record gives an empty name, an invoice month
// outside 1 to 12 an empty billed month. f: the separator, the
// byte-order mark, the defence against formulas (apostrophe, controls in
// caret notation), the character set of texts that are not UTF-8 (which
// must be one that iconv knows).
std::array<TableCsv, NB_TABLES> tables_csv(const Tables& t, const FormatCsv& f = {});
