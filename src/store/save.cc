// Saving (choice 10): the five table files, then nombres.txt, put in place
// as one new set.
#include "store/data_files.h"
#include "store/data_lock.h"
#include "store/file_check.h"
#include "store/file_error.h"
#include "store/file_set.h"
#include "store/new_file_set.h"

void enregistrer(const Tables& t, const Fichiers& f) {
  constexpr Action A = Action::ENREGISTRE;
  DossierVerrouille dossier(f.dossier, A);

  const auto tables = tables_de(t, f);
  const auto sources = comptes_de(t);
  int32_t comptes[NB_TABLES];
  for (int i = 0; i < NB_TABLES; ++i) {
    comptes[i] = *sources[i];
    // Never written past a table, whatever the count says.
    if (!compte_valide(comptes[i])) arret(CODE_COMPTE, lieu(A, FICHIER_NOMBRES, Etape::COMPTES));
  }

  // Every check that decides a code, before anything is written.
  const std::string noms[FICHIER_NOMBRES] = {
      feuille(f.spectacles), feuille(f.comites), feuille(f.commandes),
      feuille(f.factures),   feuille(f.sorties), feuille(f.nombres)};
  Examen examens[FICHIER_NOMBRES];
  for (int i = 0; i < FICHIER_NOMBRES; ++i)
    examens[i] = examine(dossier.fd(), noms[i].c_str(), true, lieu(A, i + 1, Etape::EXAMEN));
  auto droits = [&](int i) { return examens[i].existe ? static_cast<int>(examens[i].droits) : -1; };

  NouveauJeu jeu(dossier.fd(), A);
  for (int i = 0; i < NB_TABLES; ++i)
    jeu.ajoute(noms[i], i + 1, tables[i].debut,
               static_cast<size_t>(comptes[i]) * tables[i].taille, droits(i));
  jeu.ajoute(noms[NB_TABLES], FICHIER_NOMBRES, comptes, TAILLE_NOMBRES, droits(NB_TABLES));
  jeu.remplace();
}
