// billetterie-donnees exporter --sqlite: the data set as one SQLite
// database, for queries with sqlite3.
#pragma once

#include <ostream>
#include <string>

#include "base/exit_status.h"
#include "outputs/csv.h"
#include "store/save_and_load.h"

// Reads the set as exporter does, then writes the database fichier whole
// or not at all: built in memory, written into a new temporary file
// (0600) beside it through the descriptor that created it, flushed to
// disk, given the mode of an output file, renamed over the name, the
// directory flushed; every file operation through sys. Tables spectacles, sorties, comites, commandes,
// factures (numero, the record number, as primary key), commandes_comite
// (each council's list of orders), lignes_factures (the lines that the
// billing rule gives each invoice) and the view lignes_facture. A
// reference that names no record is NULL, so that every foreign key holds;
// the stored number is kept beside it. Texts in UTF-8 (those that are not
// converted from format.encodage). Prints one line on success; throws
// EchecDonnees on a failure. Without SQLite: one line on err, status
// STATUT_SANS_SQLITE.
int exporter_sqlite(const Fichiers& f, const std::string& fichier, const FormatCsv& format,
                    std::ostream& out, std::ostream& err,
                    SystemeFichiers& sys = systeme_reel());
