#include "outputs/output_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "dataset/failure.h"
#include "store/atomic_replace.h"

namespace {

mode_t masque() {
  const mode_t m = ::umask(0);
  ::umask(m);
  return m;
}

// One that was given back to nobody (a file planted in a shared directory
// with 0666 would let its owner write into the output) is 0644.
Attributs attributs(SystemeFichiers& sys, int dossier, const char* nom) {
  struct stat st;
  if (sys.examine(dossier, nom, st) != 0 || !S_ISREG(st.st_mode))
    return Attributs{static_cast<int>(0666 & ~masque())};
  if (st.st_uid != geteuid() && st.st_uid != 0)
    return Attributs{static_cast<int>(0644 & ~masque())};
  return Attributs{static_cast<int>(st.st_mode & 0777)};
}

// Each missing directory on the way, made through the seam; the first
// failure other than one that stands there already, or 0.
int cree_chemin(SystemeFichiers& sys, const std::string& chemin) {
  int echec = 0;
  for (size_t fin = chemin.find('/', 1);; fin = chemin.find('/', fin + 1)) {
    const std::string partie = chemin.substr(0, fin);
    if (!partie.empty() && partie != "." && partie != "..") {
      const int err = sys.cree_dossier(AT_FDCWD, partie.c_str(), 0777);
      echec = err == EEXIST ? 0 : err;
    }
    if (fin == std::string::npos) break;
  }
  return echec;
}

}  // namespace

CheminSortant decoupe(const std::string& chemin) {
  const size_t barre = chemin.rfind('/');
  if (barre == std::string::npos) return CheminSortant{".", "", chemin};
  const std::string dossier = barre == 0 ? "/" : chemin.substr(0, barre);
  return CheminSortant{dossier, chemin.substr(0, barre + 1), chemin.substr(barre + 1)};
}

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

int droits_sortants(SystemeFichiers& sys, int dossier, const char* nom) {
  return attributs(sys, dossier, nom).droits;
}

namespace {

// A stop of the store's code while files of the directory dans were
// written, as an EchecDonnees naming the file it names, or the directory.
[[noreturn]] void echoue_sortie(const ArretFichier& arret, const std::string& dans) {
  if (!arret.nom.empty()) echoue(arret, dans + arret.nom);
  // The directory itself, named as given.
  std::string dossier_nomme = dans.size() > 1 ? dans.substr(0, dans.size() - 1) : dans;
  echoue(arret, dossier_nomme.empty() ? std::string(".") : dossier_nomme);
}

void synchronise_dossier(SystemeFichiers& sys, int dossier) {
  if (const int err = sys.synchronise(dossier); err != 0)
    arret(codesysteme(err), emplacement(Action::ENREGISTRE, 0, Etape::SYNCHRONISE_DOSSIER));
}

}  // namespace

void ecris_fichiers(SystemeFichiers& sys, int dossier, const std::string& dans,
                    const std::vector<FichierSortant>& fichiers) {
  try {
    NouveauJeu jeu(sys, dossier, Action::ENREGISTRE);
    for (size_t k = 0; k < fichiers.size(); ++k)
      jeu.ajoute(fichiers[k].nom, static_cast<int>(k + 1), fichiers[k].octets.data(),
                 fichiers[k].octets.size(), attributs(sys, dossier, fichiers[k].nom.c_str()));
    jeu.synchronise();
    jeu.renomme();
    synchronise_dossier(sys, dossier);
  } catch (const ArretFichier& arret) {
    echoue_sortie(arret, dans);
  }
}

FichierEnFlux::FichierEnFlux(SystemeFichiers& sys, int dossier, const std::string& dans,
                             const std::string& nom)
    : sys_(sys), dossier_(dossier), dans_(dans), nom_(nom), jeu_(sys, dossier, Action::ENREGISTRE) {
  try {
    jeu_.commence(nom_, 1, attributs(sys_, dossier_, nom_.c_str()));
  } catch (const ArretFichier& arret) {
    echoue_sortie(arret, dans_);
  }
  tampon_.reserve(TAMPON);
}

void FichierEnFlux::ecrit_morceau(const char* octets, size_t n) {
  try {
    jeu_.poursuit(octets, n);
  } catch (const ArretFichier& arret) {
    echoue_sortie(arret, dans_);
  }
}

void FichierEnFlux::vide_tampon() {
  ecrit_morceau(tampon_.data(), tampon_.size());
  tampon_.clear();
}

void FichierEnFlux::ajoute(const char* octets, size_t n) {
  if (tampon_.size() + n > TAMPON) vide_tampon();
  // A piece larger than the buffer goes straight to the file.
  if (n > TAMPON) ecrit_morceau(octets, n);
  else tampon_.append(octets, n);
}

void FichierEnFlux::termine() {
  vide_tampon();
  try {
    jeu_.synchronise();
    jeu_.renomme();
    synchronise_dossier(sys_, dossier_);
  } catch (const ArretFichier& arret) {
    echoue_sortie(arret, dans_);
  }
}
