/*
 * Writes files under temporary names, then puts them in place by renaming, so that no name ever
 * shows a half-written file. A NouveauJeu needs its calls in order: ajoute for each file,
 * synchronise, then renomme; remplace_fichier runs that sequence for one file. A stop on the way
 * leaves the cleaning to the destructor.
 */
#include "store/new_file_set.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "store/data_set.h"

NouveauJeu::~NouveauJeu() {
  if (engage_) return;
  for (const Fichier& f : fichiers_)
    if (f.temporaire_la) sys_.supprime(dossier_, f.temporaire.c_str());
}

void NouveauJeu::ajoute(const std::string& nom, int fichier, const void* octets, size_t n,
                        int droits) {
  const Emplacement ou = emplacement(action_, fichier, Etape::CREE);
  Fichier f{nom, nom_temporaire(nom), fichier, Descripteur(), false};
  // O_EXCL makes a leftover show up as EEXIST, never silently reused.
  const int drapeaux = O_WRONLY | O_CREAT | O_EXCL;
  int err = sys_.ouvre(dossier_, f.temporaire.c_str(), drapeaux, 0666, f.d);
  if (err == EEXIST) {
    // Left by a run that was stopped: ours to replace, when it is a file.
    struct stat st;
    err = sys_.examine(dossier_, f.temporaire.c_str(), st);
    if (err == 0 && !S_ISREG(st.st_mode)) arret_obstacle(ou, f.temporaire);
    if (err == 0) err = sys_.supprime(dossier_, f.temporaire.c_str());
    if (err == 0) err = sys_.ouvre(dossier_, f.temporaire.c_str(), drapeaux, 0666, f.d);
  }
  if (err != 0) arret(codesysteme(err), ou);
  // Marked and listed before the steps below, so a stop in any of them still gets the temporary
  // removed.
  f.temporaire_la = true;
  fichiers_.push_back(std::move(f));
  Fichier& nouveau = fichiers_.back();

  // A negative droits keeps the mode given at creation.
  if (droits >= 0) {
    if (const int e = sys_.change_droits(nouveau.d.fd(), static_cast<mode_t>(droits)); e != 0)
      arret(codesysteme(e), ou);
  }
  if (const int e = sys_.ecrit(nouveau.d.fd(), octets, n); e != 0)
    arret(codesysteme(e), emplacement(action_, fichier, Etape::ECRIT));
  sys_.lance_ecriture(nouveau.d.fd());
}

// Must come before renomme: a name must not reach a file whose bytes are not yet on disk.
void NouveauJeu::synchronise() {
  for (Fichier& f : fichiers_) {
    if (const int err = sys_.synchronise(f.d.fd()); err != 0)
      arret(codesysteme(err), emplacement(action_, f.numero, Etape::SYNCHRONISE));
    if (const int err = sys_.ferme(f.d); err != 0)
      arret(codesysteme(err), emplacement(action_, f.numero, Etape::FERME));
  }
}

void NouveauJeu::renomme() {
  for (Fichier& f : fichiers_) {
    if (const int err = sys_.renomme(dossier_, f.temporaire.c_str(), f.nom.c_str()); err != 0)
      arret(codesysteme(err), emplacement(action_, f.numero, Etape::RENOMME));
    // Nothing is left under the temporary name for the destructor to remove.
    f.temporaire_la = false;
  }
}

void remplace_fichier(SystemeFichiers& sys, int dossier, Action a, int fichier,
                      const std::string& nom, const void* octets, size_t n, int droits) {
  NouveauJeu jeu(sys, dossier, a);
  jeu.ajoute(nom, fichier, octets, n, droits);
  jeu.synchronise();
  jeu.renomme();
  // The rename itself lasts through a crash only once the directory is flushed.
  if (const int err = sys.synchronise(dossier); err != 0)
    arret(codesysteme(err), emplacement(a, 0, Etape::SYNCHRONISE_DOSSIER));
}
