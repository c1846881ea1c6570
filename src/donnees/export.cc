#include "donnees/export.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "donnees/csv_tables.h"
#include "donnees/failure.h"
#include "donnees/read_set.h"
#include "store/new_file_set.h"

namespace {

// The first thing on which a load would stop, in the load's order.
void exige_lisible(const JeuLu& j) {
  auto stop = [&](int i, const std::optional<Defaut>& d) {
    if (d) echoue(d->code, j.fichiers[i].chemin, d->detail);
  };
  stop(NB_TABLES, defaut_fichier(j, NB_TABLES));
  for (int i = 0; i < NB_TABLES; ++i) stop(NB_TABLES, defaut_compte(j, i));
  for (int i = 0; i < NB_TABLES; ++i) stop(i, defaut_fichier(j, i));
}

class Dossier {
 public:
  explicit Dossier(const std::string& chemin) {
    std::error_code ec;
    std::filesystem::create_directories(chemin, ec);
    fd_ = ::open(chemin.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) {
      const int err = ec ? ec.value() : errno;
      if (err == ENOTDIR || err == EEXIST) echoue(CODE_PAS_FICHIER, chemin, "pas un dossier");
      echoue(codesysteme(err), chemin, cause(codesysteme(err)));
    }
  }
  ~Dossier() { ::close(fd_); }
  Dossier(const Dossier&) = delete;
  Dossier& operator=(const Dossier&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

// The permission bits of the regular file that a new one replaces, or -1.
int droits(int dossier, const char* nom) {
  struct stat st;
  if (::fstatat(dossier, nom, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<int>(st.st_mode & 0777);
}

}  // namespace

void exporter(const Fichiers& f, const std::string& cible, const FormatCsv& format,
              std::ostream& out) {
  const auto csv = [&] {
    const JeuLu j = lisjeu(f);  // the lock is given back once the files are read
    exige_lisible(j);
    return tables_csv(*j.t, format);
  }();

  const std::string dans = cible.empty() || cible.back() == '/' ? cible : cible + "/";
  Dossier dossier(cible);
  try {
    // Written as one new set, the way a save writes the data files.
    NouveauJeu jeu(dossier.fd(), Action::ENREGISTRE);
    for (size_t k = 0; k < csv.size(); ++k)
      jeu.ajoute(csv[k].nom, static_cast<int>(k + 1), csv[k].contenu.data(),
                 csv[k].contenu.size(), droits(dossier.fd(), csv[k].nom));
    jeu.remplace();
  } catch (const ArretFichier& arret) {
    const unsigned k = (arret.lieu >> 8) & 0xFu;
    echoue(arret, k >= 1 && k <= csv.size() ? dans + csv[k - 1].nom : cible);
  }

  out << "Fichiers ecrits dans " << dans << " :";
  for (const TableCsv& t : csv) out << ' ' << t.nom;
  out << '\n';
}
