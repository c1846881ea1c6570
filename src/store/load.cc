// Loading (choice 11): the counts from nombres.txt, then each table's
// records, straight into the tables, once any interrupted save is done.
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>

#include "store/save_and_load.h"
#include "store/data_lock.h"
#include "base/descriptor.h"
#include "store/file_check.h"
#include "store/file_error.h"
#include "model/table_memory.h"
#include "store/recovery.h"
#include "store/save_names.h"
#include "store/set_bytes.h"
#include "base/whole_io.h"

namespace {

constexpr Action A = Action::CHARGE;

// Reads the first n bytes of data file i with one read. Like a save, a
// load opens the file for reading and writing, so it too needs write
// access. The name is examined before the open, the file opened after it:
// what is read is what was opened.
void lis(SystemeFichiers& sys, int dossier, int i, void* dest, size_t n) {
  const int fichier = numero_emplacement(i);
  const char* nom = nom_fichier(i);
  if (!controle_nom(sys, dossier, nom, false, emplacement(A, fichier, Etape::EXAMEN)).existe)
    arret(CODE_ABSENT, emplacement(A, fichier, Etape::EXAMEN), nom);
  Descripteur d;
  struct stat st;
  const Emplacement ouvre = emplacement(A, fichier, Etape::OUVRE);
  if (const Ouverture o = ouvre_ordinaire(sys, dossier, nom, O_RDWR, 0, d, st); !o.reussie())
    arret(o.pas_ordinaire ? CODE_PAS_FICHIER : o.err == ENOENT ? CODE_ABSENT : codesysteme(o.err),
          ouvre, nom);
  if ((st.st_mode & 0222) == 0) arret(CODE_ACCES, ouvre, nom);
  if (static_cast<uint64_t>(st.st_size) < n)
    arret(CODE_COURT, emplacement(A, fichier, Etape::LIT), nom);
  if (const IssueLecture r = sys.lit(d.fd(), dest, n); !r.entiere())
    arret(r.fin_prematuree ? CODE_COURT : codesysteme(r.err), emplacement(A, fichier, Etape::LIT),
          nom);
  if (const int err = sys.ferme(d); err != 0)
    arret(codesysteme(err), emplacement(A, fichier, Etape::FERME), nom);
}

void charge(Tables& t, const Fichiers& f, SystemeFichiers& sys, const Rapport& rapport) {
  const DossierVerrouille dossier(f.dossier, A, sys);
  recupere(sys, dossier.fd(), A, rapport);

  int32_t comptes[NB_TABLES];
  lis(sys, dossier.fd(), INDEX_NOMBRES, comptes, TAILLE_NOMBRES);
  // Checked before any count changes or any record is read.
  for (int32_t c : comptes)
    if (!compte_valide(c))
      arret(CODE_COMPTE, emplacement(A, numero_emplacement(INDEX_NOMBRES), Etape::COMPTES),
            nom_fichier(INDEX_NOMBRES));
  // Records from the count on are left as they are.
  remplit_tables(comptes, t, [&](int i, char* place, size_t n) {
    lis(sys, dossier.fd(), i, place, n);
  });
}

}  // namespace

void charger(Tables& t, const Fichiers& f, SystemeFichiers& sys, const Rapport& rapport) {
  try {
    charge(t, f, sys, rapport);
  } catch (ArretFichier& arret) {
    arret.dossier = f.dossier;
    throw;
  }
}
