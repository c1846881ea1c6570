/*
 * Takes a set of files through three passes: all are written under temporary names, then all are
 * flushed, then all are renamed. A failed step throws through arret, and the destructor uses each
 * entry's temporaire_la to remove what is left, unless engage was called.
 */
#include "store/atomic_replace.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "store/save_names.h"
#include "store/file_check.h"

NouveauJeu::~NouveauJeu() {
  if (engage_) return;
  for (const Fichier& f : fichiers_)
    if (f.temporaire_la) sys_.supprime(dossier_, f.temporaire.c_str());
}

void NouveauJeu::ajoute(const std::string& nom, int fichier, const void* octets, size_t n,
                        const Attributs& a) {
  commence(nom, fichier, a);
  poursuit(octets, n);
}

void NouveauJeu::commence(const std::string& nom, int fichier, const Attributs& a) {
  const Emplacement ou = emplacement(action_, fichier, Etape::CREE);
  Fichier f{nom, nom_temporaire(nom), fichier, a, Descripteur(), {}, false};
  // O_EXCL fails on a name that exists, even a symbolic link, so nothing is written through what
  // was left there.
  const int drapeaux = O_WRONLY | O_CREAT | O_EXCL;
  auto cree = [&] {
    return ouvre_ordinaire(sys_, dossier_, f.temporaire.c_str(), drapeaux, 0600, f.d, f.cree);
  };
  Ouverture o = cree();
  if (o.err == EEXIST) {
    // Left by a run that was stopped: ours to replace, when it is a file.
    struct stat st;
    int err = sys_.examine(dossier_, f.temporaire.c_str(), st);
    if (err == 0 && !S_ISREG(st.st_mode)) arret_obstacle(ou, f.temporaire);
    if (err == 0) err = sys_.supprime(dossier_, f.temporaire.c_str());
    // Tried once more only; if the name is taken again, the error stops the save below.
    o = err == 0 ? cree() : Ouverture{err, false};
  }
  // Copied because f may be moved into the set before the stops that need the name.
  const std::string temporaire = f.temporaire;
  if (f.d) {
    // Created, even when a check after the open failed: removed with the set.
    f.temporaire_la = true;
    fichiers_.push_back(std::move(f));
  }
  if (o.pas_ordinaire) arret_obstacle(ou, temporaire);
  if (o.err != 0) arret(codesysteme(o.err), ou);
}

// Writes to the last entry, so commence must have come first.
void NouveauJeu::poursuit(const void* octets, size_t n) {
  Fichier& f = fichiers_.back();
  if (const int e = sys_.ecrit(f.d.fd(), octets, n); e != 0)
    arret(codesysteme(e), emplacement(action_, f.numero, Etape::ECRIT));
  // Only a head start on the disk; synchronise still does the flush that counts.
  sys_.lance_ecriture(f.d.fd());
}

void NouveauJeu::donne_attributs(const Fichier& f) {
  const Emplacement ou = emplacement(action_, f.numero, Etape::CREE);
  const Attributs& a = f.attributs;
  int droits = a.droits;
  if (a.garde_proprietaire && (f.cree.st_uid != a.proprietaire || f.cree.st_gid != a.groupe)) {
    const int err = sys_.change_proprietaire(f.d.fd(), a.proprietaire, a.groupe);
    if (err != 0) {
      // The user's own file, in a group the user is not in: the user's
      // group takes the others' bits.
      const bool groupe_seul = a.proprietaire == f.cree.st_uid && (err == EPERM || err == EINVAL);
      if (!groupe_seul) arret(codesysteme(err), ou);
      if (droits < 0) droits = static_cast<int>(f.cree.st_mode & 0777);
      // For example 0664 becomes 0644: the group's 6 is replaced by the others' 4.
      droits = (droits & 0707) | ((droits & 07) << 3);
    }
  }
  // The mode comes after the group, so the wanted group bits are not opened to the group of the
  // creation.
  if (droits >= 0 && static_cast<mode_t>(droits) != (f.cree.st_mode & 0777)) {
    if (const int err = sys_.change_droits(f.d.fd(), static_cast<mode_t>(droits)); err != 0)
      arret(codesysteme(err), ou);
  }
}

void NouveauJeu::synchronise() {
  for (Fichier& f : fichiers_) {
    if (const int err = sys_.synchronise(f.d.fd()); err != 0)
      arret(codesysteme(err), emplacement(action_, f.numero, Etape::SYNCHRONISE));
    // Only now, written whole and flushed, may the file be open to others.
    donne_attributs(f);
    if (const int err = sys_.ferme(f.d); err != 0)
      arret(codesysteme(err), emplacement(action_, f.numero, Etape::FERME));
  }
}

// The mark is cleared after each rename, so a failure midway leaves the destructor only the files
// not yet renamed.
void NouveauJeu::renomme() {
  for (Fichier& f : fichiers_) {
    if (const int err = sys_.renomme(dossier_, f.temporaire.c_str(), f.nom.c_str()); err != 0)
      arret(codesysteme(err), emplacement(action_, f.numero, Etape::RENOMME));
    f.temporaire_la = false;
  }
}
