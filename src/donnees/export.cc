#include "donnees/export.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "donnees/csv_tables.h"
#include "donnees/failure.h"
#include "donnees/read_set.h"
#include "base/descriptor.h"
#include "store/atomic_replace.h"

namespace {

// The first thing on which a load would stop, in the load's order.
void exige_lisible(const JeuLu& j) {
  auto stop = [&](int i, const std::optional<Defaut>& d) {
    if (d) echoue(d->code, j.fichiers[i].chemin, d->detail);
  };
  if (j.refus) echoue(j.refus->code, j.refus->chemin, cause(j.refus->code));
  stop(NB_TABLES, defaut_fichier(j, NB_TABLES));
  for (int i = 0; i < NB_TABLES; ++i) stop(NB_TABLES, defaut_compte(j, i));
  for (int i = 0; i < NB_TABLES; ++i) stop(i, defaut_fichier(j, i));
}

// Makes each missing directory of chemin, from the first, as mkdir -p
// does (0777 under the umask). 0, or the errno of the first that could not
// be made.
int cree_chemin(SystemeFichiers& sys, const std::string& chemin) {
  for (size_t fin = chemin.find('/', 1);; fin = chemin.find('/', fin + 1)) {
    const std::string partie = chemin.substr(0, fin);
    if (!partie.empty() && partie.back() != '/') {
      const int err = sys.cree_dossier(AT_FDCWD, partie.c_str(), 0777);
      if (err != 0 && err != EEXIST) return err;
    }
    if (fin == std::string::npos) return 0;
  }
}

// The export's target directory, created when missing, opened.
Descripteur ouvre_cible(SystemeFichiers& sys, const std::string& chemin) {
  const int cree = cree_chemin(sys, chemin);
  Descripteur d;
  if (const int ouvert = sys.ouvre_dossier(chemin, d); ouvert != 0) {
    const int err = cree != 0 ? cree : ouvert;
    if (err == ENOTDIR || err == EEXIST) echoue(CODE_PAS_FICHIER, chemin, "pas un dossier");
    echoue(codesysteme(err), chemin, cause(codesysteme(err)));
  }
  return d;
}

mode_t masque() {
  const mode_t m = ::umask(0);
  ::umask(m);
  return m;
}

// The mode of a CSV file, once written: that of the regular file it
// replaces when the user who exports or root owns it; 0644 under the umask
// in place of another user's file, whose bits are given to nobody (one
// planted in a shared directory with 0666 would let its owner write into
// the export); a new file's 0666 under the umask otherwise.
Attributs attributs(SystemeFichiers& sys, int dossier, const char* nom) {
  struct stat st;
  if (sys.examine(dossier, nom, st) != 0 || !S_ISREG(st.st_mode))
    return Attributs{static_cast<int>(0666 & ~masque())};
  if (st.st_uid != geteuid() && st.st_uid != 0)
    return Attributs{static_cast<int>(0644 & ~masque())};
  return Attributs{static_cast<int>(st.st_mode & 0777)};
}

}  // namespace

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
  try {
    // Each file written in full under its temporary name and flushed, then
    // all renamed over their names and the directory flushed.
    NouveauJeu jeu(sys, dossier.fd(), Action::ENREGISTRE);
    for (size_t k = 0; k < csv.size(); ++k)
      jeu.ajoute(csv[k].nom, static_cast<int>(k + 1), csv[k].contenu.data(),
                 csv[k].contenu.size(), attributs(sys, dossier.fd(), csv[k].nom));
    jeu.synchronise();
    jeu.renomme();
    if (const int err = sys.synchronise(dossier.fd()); err != 0)
      arret(codesysteme(err), emplacement(Action::ENREGISTRE, 0, Etape::SYNCHRONISE_DOSSIER));
  } catch (const ArretFichier& arret) {
    if (arret.obstacle) echoue(arret, dans + arret.nom);
    const auto k = static_cast<size_t>(arret.ou.fichier);
    echoue(arret, k >= 1 && k <= csv.size() ? dans + csv[k - 1].nom : cible);
  }

  out << "Fichiers ecrits dans " << dans << " :";
  for (const TableCsv& t : csv) out << ' ' << t.nom;
  out << '\n';
}
