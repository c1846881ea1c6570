/*
 * Turns the data set into five CSV texts held in memory, then hands them over as one batch for the
 * target directory and prints their names.
 */
#include "companion/export.h"

#include <vector>

#include "base/inert_text.h"
#include "outputs/csv_tables.h"
#include "outputs/output_files.h"
#include "dataset/read_set.h"

void exporter(const Fichiers& f, const std::string& cible, const FormatCsv& format,
              std::ostream& out) {
  SystemeFichiers& sys = systeme_reel();
  // Reading and formatting end before the target directory is opened; the tables are freed with
  // the lambda.
  const auto csv = [&] {
    const JeuLu j = lisjeu(f, sys);  // the lock is given back once the files are read
    exige_lisible(j);
    return tables_csv(*j.t, format);
  }();

  // An empty cible stays empty: adding "/" would name the root.
  const std::string dans = cible.empty() || cible.back() == '/' ? cible : cible + "/";
  const Descripteur dossier = ouvre_cible(sys, cible);
  std::vector<FichierSortant> fichiers;
  for (const TableCsv& t : csv) fichiers.push_back({t.nom, t.contenu});
  ecris_fichiers(sys, dossier.fd(), dans, fichiers);

  out << "Fichiers ecrits dans " << inerte(dans, INERTE_TERMINAL) << " :";
  for (const TableCsv& t : csv) out << ' ' << t.nom;
  out << '\n';
}
