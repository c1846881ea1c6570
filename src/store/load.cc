// Loading (choice 11): the counts from nombres.txt, then each table's
// records, straight into the tables.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "store/data_files.h"
#include "store/data_lock.h"
#include "store/descriptor.h"
#include "store/file_check.h"
#include "store/file_error.h"
#include "store/file_set.h"
#include "store/whole_io.h"

namespace {

constexpr Action A = Action::CHARGE;

// Reads the first n bytes of a data file with one read. Like a save, a
// load opens the file for reading and writing, so it too needs write
// access.
void lis(int dossier, int i, void* dest, size_t n) {
  const int fichier = i + 1;
  const char* nom = nom_fichier(i);
  if (!examine(dossier, nom, false, lieu(A, fichier, Etape::EXAMEN)).existe)
    arret(CODE_ABSENT, lieu(A, fichier, Etape::EXAMEN));
  Descripteur d(::openat(dossier, nom, O_RDWR | O_NOFOLLOW | O_CLOEXEC));
  if (!d)
    arret(errno == ENOENT ? CODE_ABSENT : codesysteme(errno), lieu(A, fichier, Etape::OUVRE));
  if (const int r = litout(d.fd(), dest, n); r != 0)
    arret(r == FIN_PREMATUREE ? CODE_COURT : codesysteme(r), lieu(A, fichier, Etape::LIT));
  if (const int err = d.ferme(); err != 0) arret(codesysteme(err), lieu(A, fichier, Etape::FERME));
}

}  // namespace

void charger(Tables& t, const Fichiers& f) {
  DossierVerrouille dossier(f.dossier, A);

  int32_t comptes[NB_TABLES];
  lis(dossier.fd(), INDEX_NOMBRES, comptes, TAILLE_NOMBRES);
  // Checked before any count changes or any record is read.
  for (int32_t c : comptes)
    if (!compte_valide(c)) arret(CODE_COMPTE, lieu(A, INDEX_NOMBRES + 1, Etape::COMPTES));
  const auto places = comptes_de(t);
  for (int i = 0; i < NB_TABLES; ++i) *places[i] = comptes[i];

  // Records from the count on are left as they are.
  for (int i = 0; i < NB_TABLES; ++i)
    lis(dossier.fd(), i, debut_table(t, i),
        static_cast<size_t>(comptes[i]) * taille_enregistrement(i));
}
