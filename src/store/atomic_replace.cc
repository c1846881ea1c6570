/*
 * Puts new files in place by writing each under a temporary name, unless made in place, and
 * renaming it over the final one. A set creates and fills its files through commence and poursuit;
 * synchronise then flushes them, sets their attributes and closes them before renomme replaces any
 * name. Each single-file step hands back an errno, which the set turns into a thrown stop. Until
 * engage, destroying the set removes the temporaries not yet renamed; afterwards they stay for the
 * recovery.
 */
#include "store/atomic_replace.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "store/save_names.h"
#include "store/file_check.h"

NouveauFichier::NouveauFichier(SystemeFichiers& sys, int dossier, std::string nom, bool sur_place)
    : sys_(sys),
      dossier_(dossier),
      nom_(std::move(nom)),
      temporaire_(sur_place ? nom_ : nom_temporaire(nom_)),
      sur_place_(sur_place) {}

NouveauFichier::~NouveauFichier() {
  if (temporaire_la_ && !garde_ && !sur_place_) sys_.supprime(dossier_, temporaire_.c_str());
}

Ouverture NouveauFichier::cree(int acces) {
  const int drapeaux = acces | O_CREAT | O_EXCL;
  auto cree = [&] {
    Ouverture o = ouvre_ordinaire(sys_, dossier_, temporaire_.c_str(), drapeaux, 0600, d_, cree_);
    // Created, even when a check after the open failed: removed with the
    // object.
    if (d_) temporaire_la_ = true;
    return o;
  };
  Ouverture o = cree();
  // In place, an existing file is an error for the caller. Otherwise a leftover temporary is
  // removed and the creation tried once more, so a second EEXIST is returned as it is.
  if (o.err == EEXIST && !sur_place_) {
    // Left by a run that was stopped: ours to replace, when it is a file.
    struct stat st;
    int err = sys_.examine(dossier_, temporaire_.c_str(), st);
    if (err == 0 && !S_ISREG(st.st_mode)) return Ouverture{0, true};
    if (err == 0) err = sys_.supprime(dossier_, temporaire_.c_str());
    o = err == 0 ? cree() : Ouverture{err, false};
  }
  return o;
}

int NouveauFichier::ecrit(const void* octets, size_t n) { return sys_.ecrit(d_.fd(), octets, n); }

int NouveauFichier::synchronise() { return sys_.synchronise(d_.fd()); }

int NouveauFichier::donne_attributs(const Attributs& a) {
  int droits = a.droits;
  if (a.garde_proprietaire && (cree_.st_uid != a.proprietaire || cree_.st_gid != a.groupe)) {
    const int err = sys_.change_proprietaire(d_.fd(), a.proprietaire, a.groupe);
    if (err != 0) {
      // The user's own file, in a group the user is not in: the user's
      // group takes the others' bits.
      const bool groupe_seul = a.proprietaire == cree_.st_uid && (err == EPERM || err == EINVAL);
      if (!groupe_seul) return err;
      // -1 has every bit set, so the masks below would open the file to everyone; the bits of the
      // creation are taken instead.
      if (droits < 0) droits = static_cast<int>(cree_.st_mode & 0777);
      // With 0664 asked, 0604 is kept and the others' 4 becomes the group's 040, giving 0644.
      droits = (droits & 0707) | ((droits & 07) << 3);
    }
  }
  // Skipped when the file was created with these bits already, or when -1 asks for no change.
  if (droits >= 0 && static_cast<mode_t>(droits) != (cree_.st_mode & 0777))
    return sys_.change_droits(d_.fd(), static_cast<mode_t>(droits));
  return 0;
}

int NouveauFichier::ferme() { return sys_.ferme(d_); }

int NouveauFichier::renomme() {
  if (sur_place_) return 0;
  if (const int err = sys_.renomme(dossier_, temporaire_.c_str(), nom_.c_str()); err != 0)
    return err;
  // The temporary name is free again, so the destructor must not remove whatever stands there
  // later.
  temporaire_la_ = false;
  return 0;
}

NouveauJeu::~NouveauJeu() {
  // Each temporary not renamed, in order.
  for (auto& f : fichiers_) f.reset();
}

void NouveauJeu::arrete(int err, const Fichier& f, Etape e) {
  arret(codesysteme(err), emplacement(action_, f.numero, e), f.f.nom());
}

void NouveauJeu::ajoute(const std::string& nom, int fichier, const void* octets, size_t n,
                        const Attributs& a) {
  commence(nom, fichier, a);
  poursuit(octets, n);
}

void NouveauJeu::commence(const std::string& nom, int fichier, const Attributs& a) {
  fichiers_.push_back(std::unique_ptr<Fichier>(new Fichier{{sys_, dossier_, nom}, fichier, a}));
  Fichier& f = *fichiers_.back();
  // A file begun after the commit is kept like those that engage marked.
  if (engage_) f.f.garde();
  const Ouverture o = f.f.cree();
  if (o.pas_ordinaire) arret_obstacle(emplacement(action_, fichier, Etape::CREE), f.f.temporaire());
  if (o.err != 0) arrete(o.err, f, Etape::CREE);
}

void NouveauJeu::poursuit(const void* octets, size_t n) {
  Fichier& f = *fichiers_.back();
  if (const int e = f.f.ecrit(octets, n); e != 0) arrete(e, f, Etape::ECRIT);
  // Only starts the write-back; the flush in synchronise is what reports whether the bytes reached
  // the disk.
  sys_.lance_ecriture(f.f.fd());
}

void NouveauJeu::synchronise() {
  for (const auto& f : fichiers_) {
    if (const int err = f->f.synchronise(); err != 0) arrete(err, *f, Etape::SYNCHRONISE);
    // Only now, written whole and flushed, may the file be open to others.
    if (const int err = f->f.donne_attributs(f->attributs); err != 0) arrete(err, *f, Etape::CREE);
    if (const int err = f->f.ferme(); err != 0) arrete(err, *f, Etape::FERME);
  }
}

void NouveauJeu::engage() {
  engage_ = true;
  for (const auto& f : fichiers_) f->f.garde();
}

void NouveauJeu::renomme() {
  for (const auto& f : fichiers_)
    if (const int err = f->f.renomme(); err != 0) arrete(err, *f, Etape::RENOMME);
}
