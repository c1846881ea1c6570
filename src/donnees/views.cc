/*
 * Lists one table of the data directory: the set is read and checked, liste picks the rows for the
 * search words, and ecris_tableau writes them on out.
 */
#include "donnees/views.h"

#include <memory>

#include "donnees/listing.h"
#include "donnees/read_set.h"
#include "donnees/search.h"
#include "model/tables.h"
#include "store/save_and_load.h"

namespace {

// The tables to show: those of the data files, read under the lock.
std::unique_ptr<Tables> tables_montrees(const Demande& d, std::ostream&) {
  JeuLu j = lisjeu(fichiers_dans(d.dossier));
  // Must precede the return, which moves the tables out of j.
  exige_lisible(j);
  return std::move(j.t);
}

}  // namespace

int lister(const Demande& d, std::ostream& out, std::ostream& err) {
  const std::unique_ptr<Tables> t = tables_montrees(d, err);
  const VersUtf8 conv(d.format.encodage);
  const Presentation p = presentation_stdout(d.tsv);
  // The search text goes through the same conv that liste is given for the table.
  const std::string cherche = utf8_ou_converti(d.cherche, conv);
  const Liste l = liste(*t, *table_nommee(d.table), mots_cherches(cherche), conv, p);
  ecris_tableau(l.colonnes, l.lignes, p, out);
  return 0;
}

int rapport(const Demande&, std::ostream&, std::ostream&) { return 0; }
