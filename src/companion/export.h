// billetterie-donnees exporter: the five tables as CSV files in a
// directory of the user's, the data files only read.
#pragma once

#include <ostream>
#include <string>

#include "outputs/csv.h"
#include "store/save_and_load.h"

// Reads the set as a load would, stopping where a load stops (but asking
// no write access), then writes spectacles.csv, sorties.csv, comites.csv,
// commandes.csv and factures.csv into cible, created if missing. Each is
// written in full under a temporary name and flushed before any is
// renamed over its name: a failure up to then leaves cible's earlier files
// as they were; a rename that fails leaves those renamed before it new,
// every file whole. Prints one line on success; throws EchecDonnees on a
// failure.
// format: how the CSV text is written.
void exporter(const Fichiers& f, const std::string& cible, const FormatCsv& format,
              std::ostream& out);
