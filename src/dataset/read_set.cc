#include "dataset/read_set.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>

#include "dataset/failure.h"
#include "store/data_lock.h"
#include "base/descriptor.h"
#include "store/file_check.h"
#include "store/recovery.h"
#include "store/save_names.h"
#include "base/whole_io.h"

namespace {

void decrit(EtatFichier& e, const struct stat& st) {
  e.existe = true;
  e.ordinaire = S_ISREG(st.st_mode);
  e.lecture_seule = e.ordinaire && (st.st_mode & 0222) == 0;
  e.taille = e.ordinaire ? static_cast<int64_t>(st.st_size) : 0;
}

void observe(SystemeFichiers& sys, int dossier, EtatFichier& e) {
  struct stat st;
  if (const int err = sys.examine(dossier, e.lu_sous.c_str(), st); err != 0) {
    if (err == ENOENT) return;
    echoue(codesysteme(err), e.chemin, cause(codesysteme(err)));
  }
  decrit(e, st);
}

// Reads the first n bytes of file i, opened for reading only, when what
// was opened is still what a load reads: a regular file long enough.
// Otherwise the file's state tells what it is, and nothing is read.
bool lis(SystemeFichiers& sys, int dossier, JeuLu& j, int i, void* dest, size_t n) {
  EtatFichier& e = j.fichiers[i];
  Descripteur d;
  struct stat st;
  const Ouverture o = ouvre_ordinaire(sys, dossier, e.lu_sous.c_str(), O_RDONLY, 0, d, st);
  if (o.err != 0) {
    const int code = o.err == ENOENT ? CODE_ABSENT : codesysteme(o.err);
    echoue(code, e.chemin, cause(code));
  }
  decrit(e, st);
  if (defaut_fichier(j, i)) return false;
  const IssueLecture r = sys.lit(d.fd(), dest, n);
  // The file was long enough when opened: it changed under the lock.
  if (r.fin_prematuree) echoue(CODE_COURT, e.chemin, cause(CODE_COURT));
  if (r.err != 0) echoue(codesysteme(r.err), e.chemin, cause(codesysteme(r.err)));
  return true;
}

// What the program's next open will do first, checked as it checks it: a
// save that passed its commit point and waits to be completed is read as
// it will stand (each new file it lists that stands whole under its
// temporary name in place of the data file); what that open would refuse
// is kept as the set's refusal, and the names are then read as they are.
void en_attente(SystemeFichiers& sys, int dossier, const Fichiers& f, JeuLu& j) {
  Recuperation r;
  try {
    r = prevoit_recuperation(sys, dossier, Action::CHARGE);
  } catch (const ArretFichier& arret) {
    // Every stop of the recovery's checks names its file.
    const std::string& nom = arret.nom;
    if (arret.code != CODE_PAS_FICHIER && arret.code != CODE_JOURNAL &&
        arret.code != CODE_DISCORDANT)
      echoue(arret, f.dossier + nom);
    j.refus = Refus{arret.code, nom, f.dossier + nom};
    return;
  }
  if (!r.journal) return;
  for (int i = 0; i < NB_FICHIERS; ++i)
    if (r.gestes[i] == Geste::RENOMME) j.fichiers[i].lu_sous = nom_temporaire(j.fichiers[i].nom);
  std::cerr << "billetterie-donnees : un enregistrement interrompu attend d etre termine par "
               "billetterie ; les donnees sont lues telles qu il les laissera.\n";
}

}  // namespace

void exige_lisible(const JeuLu& j) {
  auto stop = [&](int i, const std::optional<Defaut>& d) {
    if (d) echoue(d->code, j.fichiers[i].chemin, d->detail);
  };
  if (j.refus) echoue(j.refus->code, j.refus->chemin, cause(j.refus->code));
  stop(NB_TABLES, defaut_fichier(j, NB_TABLES));
  for (int i = 0; i < NB_TABLES; ++i) stop(NB_TABLES, defaut_compte(j, i));
  for (int i = 0; i < NB_TABLES; ++i) stop(i, defaut_fichier(j, i));
}

int64_t taille_attendue(const JeuLu& j, int i) {
  return int64_t{j.comptes[i]} * static_cast<int64_t>(taille_enregistrement(i));
}

std::optional<Defaut> defaut_fichier(const JeuLu& j, int i) {
  const EtatFichier& e = j.fichiers[i];
  if (!e.existe) return Defaut{CODE_ABSENT, "fichier absent"};
  if (!e.ordinaire) return Defaut{CODE_PAS_FICHIER, "pas un fichier ordinaire"};
  if (i == NB_TABLES) {
    if (e.taille < static_cast<int64_t>(TAILLE_NOMBRES))
      return Defaut{CODE_COURT, "fichier trop court, " + std::to_string(e.taille) +
                                    " octets au lieu de " + std::to_string(TAILLE_NOMBRES)};
  } else if (j.compte_connu(i) && e.taille < taille_attendue(j, i)) {
    return Defaut{CODE_COURT, "fichier trop court, " + std::to_string(e.taille) +
                                  " octets au lieu de " + std::to_string(taille_attendue(j, i)) +
                                  " pour " + NOMS_COMPTES[i] + " = " +
                                  std::to_string(j.comptes[i])};
  }
  return std::nullopt;
}

std::optional<Defaut> defaut_compte(const JeuLu& j, int i) {
  if (!j.comptes_lus || compte_valide(j.comptes[i])) return std::nullopt;
  return Defaut{CODE_COMPTE, std::string(NOMS_COMPTES[i]) + " = " +
                                 std::to_string(j.comptes[i]) + ", hors de 0 a " + std::to_string(CAPACITE)};
}

JeuLu lisjeu(const Fichiers& f, SystemeFichiers& sys) {
  JeuLu j;
  j.t = std::make_unique<Tables>();

  std::optional<DossierVerrouille> dossier;
  try {
    // The same lock as a load: no instance saves while the files are read.
    dossier.emplace(f.dossier, Action::CHARGE, sys);
  } catch (const ArretFichier& arret) {
    echoue(arret, f.dossier);
  }
  const int fd = dossier->fd();

  for (int i = 0; i < NB_FICHIERS; ++i) {
    EtatFichier& e = j.fichiers[i];
    e.nom = e.lu_sous = nom_fichier(i);
    e.chemin = f.chemin(i);
  }
  en_attente(sys, fd, f, j);
  for (EtatFichier& e : j.fichiers) observe(sys, fd, e);

  // As a load does: the counts first, then each table by its count.
  if (!defaut_fichier(j, NB_TABLES))
    j.comptes_lus = lis(sys, fd, j, NB_TABLES, j.comptes, TAILLE_NOMBRES);
  const auto comptes = comptes_de(*j.t);
  for (int i = 0; i < NB_TABLES; ++i) {
    if (!j.compte_connu(i) || defaut_fichier(j, i)) continue;
    if (!lis(sys, fd, j, i, debut_table(*j.t, i), static_cast<size_t>(taille_attendue(j, i))))
      continue;
    *comptes[i] = j.comptes[i];
    j.lue[i] = true;
  }
  return j;
}
