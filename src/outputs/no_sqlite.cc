// Built without SQLite: exporter --sqlite says what to install.
#include "outputs/sqlite_export.h"

int exporter_sqlite(const Fichiers&, const std::string&, const FormatCsv&, std::ostream&,
                    std::ostream& err, SystemeFichiers&) {
  err << "billetterie-donnees : programme construit sans SQLite, exporter --sqlite "
         "indisponible (installer libsqlite3-dev puis reconstruire) (code "
      << STATUT_SANS_SQLITE << ")\n";
  return STATUT_SANS_SQLITE;
}
