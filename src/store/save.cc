// Saving (choice 10): the six new files under temporary names, flushed;
// the commit record that describes them, renamed into place (the commit
// point); then the six renamed over their names and the record removed.
#include <cerrno>
#include <memory>

#include "store/commit_record.h"
#include "store/save_and_load.h"
#include "store/data_lock.h"
#include "store/file_check.h"
#include "store/file_error.h"
#include "model/table_memory.h"
#include "base/held_signals.h"
#include "store/atomic_replace.h"
#include "store/recovery.h"
#include "store/save_names.h"
#include "store/history_keeping.h"

namespace {

constexpr Action A = Action::ENREGISTRE;

// nom: the file that the flush is for, if any.
void synchronise_dossier(SystemeFichiers& sys, int dossier, int fichier, const std::string& nom) {
  if (const int err = sys.synchronise(dossier); err != 0)
    arret(codesysteme(err), emplacement(A, fichier, Etape::SYNCHRONISE_DOSSIER), nom);
}

// Everything after the lock; valide says whether the commit point is passed.
Conservation enregistre(const Tables& t, SystemeFichiers& sys, int dossier,
                        const std::function<void()>& fait, const Rapport& rapport, bool exige,
                        bool& valide) {
  recupere(sys, dossier, A, rapport);

  const auto sources = comptes_de(t);
  int32_t comptes[NB_TABLES];
  for (int i = 0; i < NB_TABLES; ++i) {
    comptes[i] = *sources[i];
    // Never written past a table, whatever the count says.
    if (!compte_valide(comptes[i]))
      arret(CODE_COMPTE, emplacement(A, numero_emplacement(INDEX_NOMBRES), Etape::COMPTES),
            nom_fichier(INDEX_NOMBRES));
  }

  // Every check that decides a code, before anything is written.
  EtatNom etats[NB_FICHIERS];
  for (int i = 0; i < NB_FICHIERS; ++i)
    etats[i] =
        controle_nom(sys, dossier, nom_fichier(i), true, emplacement(A, numero_emplacement(i), Etape::EXAMEN));
  // A new file takes the owner, group and mode of the one it replaces.
  auto attributs = [&](int i) {
    const EtatNom& e = etats[i];
    return e.existe ? Attributs{static_cast<int>(e.droits), true, e.proprietaire, e.groupe}
                    : Attributs{};
  };

  Journal journal = journal_vide();
  NouveauJeu jeu(sys, dossier, A);
  auto ajoute = [&](int i, const void* octets, size_t n) {
    jeu.ajoute(nom_fichier(i), numero_emplacement(i), octets, n, attributs(i));
    inscrit(journal, i, octets, n);
  };
  for (int i = 0; i < NB_TABLES; ++i)
    ajoute(i, debut_table(t, i), static_cast<size_t>(comptes[i]) * taille_enregistrement(i));
  ajoute(INDEX_NOMBRES, comptes, TAILLE_NOMBRES);
  scelle(journal);
  NouveauJeu enregistrement(sys, dossier, A);
  // The record is read by whoever completes the save: it goes with the
  // counts file.
  enregistrement.ajoute(nom_journal(), EMPLACEMENT_JOURNAL, &journal, sizeof journal,
                        attributs(INDEX_NOMBRES));
  // All seven written before the first flush waits: the disk takes them
  // in one go.
  jeu.synchronise();
  enregistrement.synchronise();
  // The seven new names on disk before the record may name them.
  if (const int err = sys.synchronise(dossier); err != 0)
    arret(codesysteme(err), emplacement(A, 0, Etape::SYNCHRONISE));

  // The set about to be replaced, kept in the history and on disk before
  // the commit point; a failure there costs the save nothing, but a
  // restore's.
  GardeGeneration generation(sys, dossier);
  const Conservation conservation = generation.garde(journal);
  if (exige && conservation.issue == Conservation::NON_GARDEE)
    arret(codesysteme(conservation.err), emplacement(A, 0, Etape::HISTORIQUE));

  const SignauxRetenus retenus;
  enregistrement.renomme();  // the commit point
  valide = true;
  jeu.engage();
  generation.confirme();
  synchronise_dossier(sys, dossier, EMPLACEMENT_JOURNAL, nom_journal());

  jeu.renomme();
  // The renames on disk before the record goes: were the removal to come
  // first, a power cut could leave a mixed set and nothing to complete it.
  synchronise_dossier(sys, dossier, 0, {});
  // The generations the rule no longer keeps: the set is complete, and a
  // stop here leaves nothing but the record to remove.
  nettoie_historique(sys, dossier, conservation.generation);
  if (const int err = sys.supprime(dossier, nom_journal()); err != 0)
    arret(codesysteme(err), emplacement(A, EMPLACEMENT_JOURNAL, Etape::SUPPRIME_JOURNAL),
          nom_journal());
  if (fait) fait();
  return conservation;
}

// What a stop that does not say it already leaves: nothing written (no
// directory, or its lock held), the old set, or a save to complete.
Reste reste_de(const ArretFichier& arret, bool valide) {
  if (arret.code == CODE_DOSSIER && arret.ou == emplacement(A, 0, Etape::OUVRE_DOSSIER))
    return Reste::RIEN_ECRIT_SANS_DOSSIER;
  if (arret.code == CODE_ACCES && arret.ou == emplacement(A, 0, Etape::VERROU))
    return Reste::RIEN_ECRIT_VERROU;
  return valide ? Reste::INACHEVE : Reste::ANNULE;
}

}  // namespace

Conservation enregistrer(const Tables& t, const Fichiers& f, SystemeFichiers& sys,
                         const std::function<void()>& fait, const Rapport& rapport) {
  bool valide = false;
  try {
    const DossierVerrouille dossier(f.dossier, A, sys);
    return enregistre(t, sys, dossier.fd(), fait, rapport, false, valide);
  } catch (ArretFichier& arret) {
    arret.dossier = f.dossier;
    if (arret.reste == Reste::RIEN_A_DIRE) arret.reste = reste_de(arret, valide);
    throw;
  }
}

Restauration restaurer(const std::string& generation, const Fichiers& f, SystemeFichiers& sys) {
  bool valide = false;
  try {
    const DossierVerrouille dossier(f.dossier, A, sys);
    recupere(sys, dossier.fd(), A, {});
    Manifeste m;
    JeuBrut jeu;
    const int err = lis_generation(sys, dossier.fd(), generation, m, jeu);
    if (err == ENOENT || err == ENOTDIR || err == ELOOP)
      return Restauration{Restauration::INCONNUE, {}};
    if (err == EBADMSG) return Restauration{Restauration::ABIMEE, {}};
    if (err != 0) arret(codesysteme(err), emplacement(A, 0, Etape::HISTORIQUE));
    const auto t = std::make_unique<Tables>();
    if (!tables_du_jeu(jeu, *t)) return Restauration{Restauration::ABIMEE, {}};
    return Restauration{Restauration::FAITE, enregistre(*t, sys, dossier.fd(), {}, {}, true, valide)};
  } catch (ArretFichier& arret) {
    arret.dossier = f.dossier;
    if (arret.reste == Reste::RIEN_A_DIRE) arret.reste = reste_de(arret, valide);
    throw;
  }
}
