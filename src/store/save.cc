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

  const auto sources = comptes_de(t);
  int32_t comptes[NB_TABLES];
  for (int i = 0; i < NB_TABLES; ++i) {
    comptes[i] = *sources[i];
    // Never written past a table, whatever the count says.
    if (!compte_valide(comptes[i]))
      arret(CODE_COMPTE, lieu(A, INDEX_NOMBRES + 1, Etape::COMPTES));
  }

  // Every check that decides a code, before anything is written.
  Examen examens[NB_FICHIERS];
  for (int i = 0; i < NB_FICHIERS; ++i)
    examens[i] = examine(dossier.fd(), nom_fichier(i), true, lieu(A, i + 1, Etape::EXAMEN));
  auto droits = [&](int i) { return examens[i].existe ? static_cast<int>(examens[i].droits) : -1; };

  NouveauJeu jeu(dossier.fd(), A);
  for (int i = 0; i < NB_TABLES; ++i)
    jeu.ajoute(nom_fichier(i), i + 1, debut_table(t, i),
               static_cast<size_t>(comptes[i]) * taille_enregistrement(i), droits(i));
  jeu.ajoute(nom_fichier(INDEX_NOMBRES), INDEX_NOMBRES + 1, comptes, TAILLE_NOMBRES,
             droits(INDEX_NOMBRES));
  jeu.remplace();
}
