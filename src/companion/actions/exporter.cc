// exporter CIBLE: the five tables as CSV files in a directory of the
// user's; exporter --sqlite FICHIER: the whole set as a SQLite database.
// The data files are only read.
#include <vector>

#include "base/inert_text.h"
#include "base/exit_status.h"
#include "companion/actions/handlers.h"
#include "dataset/read_set.h"
#include "outputs/csv_tables.h"
#include "outputs/output_files.h"
#include "outputs/sqlite_export.h"

void exporter(const Fichiers& f, const std::string& cible, const FormatCsv& format,
              std::ostream& out) {
  SystemeFichiers& sys = systeme_reel();
  const auto csv = [&] {
    const JeuLu j = lisjeu(f, sys);  // the lock is given back once the files are read
    exige_lisible(j);
    return tables_csv(*j.t, format);
  }();

  const std::string dans = cible.empty() || cible.back() == '/' ? cible : cible + "/";
  const Descripteur dossier = ouvre_cible(sys, cible);
  std::vector<FichierSortant> fichiers;
  for (const TableCsv& t : csv) fichiers.push_back({t.nom, t.contenu});
  ecris_fichiers(sys, dossier.fd(), dans, fichiers);

  out << "Fichiers ecrits dans " << inerte(dans, INERTE_TERMINAL) << " :";
  for (const TableCsv& t : csv) out << ' ' << t.nom;
  out << '\n';
}

void mots_exporter(const Mots& mots, Demande& d) {
  if (!d.fichier_sqlite.empty()) {
    if (!mots.empty())
      throw ErreurUsage{"exporter --sqlite FICHIER ne prend pas de dossier en plus"};
    if (d.format.brut || d.format.marque_ordre)
      throw ErreurUsage{"--tableur et --brut ne servent qu aux fichiers CSV"};
    return;
  }
  if (mots.size() != 1 || mots[0].empty())
    throw ErreurUsage{"exporter attend un seul argument, le dossier des fichiers CSV"};
  d.cible = mots[0];
}

int lance_exporter(const Demande& d, std::ostream& out, std::ostream& err) {
  if (!d.fichier_sqlite.empty())
    return exporter_sqlite(fichiers_dans(d.dossier), d.fichier_sqlite, d.format, out, err);
  exporter(fichiers_dans(d.dossier), d.cible, d.format, out);
  return STATUT_SUCCES;
}
