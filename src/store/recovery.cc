#include "store/recovery.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "store/save_names.h"
#include "base/descriptor.h"
#include "store/file_check.h"
#include "base/whole_io.h"

namespace {

// A stop of the recovery's checks on a file, which then touches nothing.
[[noreturn]] void arret_rien_touche(int code, Emplacement ou, const std::string& nom, Reste r) {
  throw ArretFichier{code, ou, {}, nom, false, r};
}

// What stands under a name, for a comparison with the commit record.
enum class Presence {
  ABSENT,
  AUTRE,         // not a regular file
  AUTRE_TAILLE,  // a regular file of another size
  FICHIER,       // a regular file of the size asked for, read
};
// The name is examined first, so that nothing but a regular file is ever
// opened; what is read is decided on the file opened. A stop names
// fichier, the file that nom is or stands for.
Presence lis_si_taille(SystemeFichiers& sys, int dossier, const std::string& nom,
                       const std::string& fichier, size_t taille, Emplacement ou,
                       std::string& octets) {
  struct stat st;
  if (const int err = sys.examine(dossier, nom.c_str(), st); err != 0) {
    if (err == ENOENT) return Presence::ABSENT;
    arret(codesysteme(err), ou, fichier);
  }
  if (!S_ISREG(st.st_mode)) return Presence::AUTRE;
  Descripteur d;
  const Ouverture o = ouvre_ordinaire(sys, dossier, nom.c_str(), O_RDONLY, 0, d, st);
  if (o.pas_ordinaire) return Presence::AUTRE;
  if (o.err != 0) arret(codesysteme(o.err), ou, fichier);
  if (static_cast<uint64_t>(st.st_size) != taille) return Presence::AUTRE_TAILLE;
  octets.assign(taille, '\0');
  const IssueLecture lu = sys.lit(d.fd(), octets.data(), taille);
  if (lu.fin_prematuree) return Presence::AUTRE_TAILLE;  // shrunk meanwhile
  if (lu.err != 0) arret(codesysteme(lu.err), ou, fichier);
  if (const int e = sys.ferme(d); e != 0) arret(codesysteme(e), ou, fichier);
  return Presence::FICHIER;
}

// The commit record that stands in the directory, if any. Stops as
// recupere does when it is not sound.
std::optional<Journal> lis_journal(SystemeFichiers& sys, int dossier, Action a) {
  const Emplacement ou = emplacement(a, EMPLACEMENT_JOURNAL, Etape::JOURNAL);
  std::string octets;
  const Presence p = lis_si_taille(sys, dossier, nom_journal(), nom_journal(), sizeof(Journal), ou, octets);
  if (p == Presence::ABSENT) return std::nullopt;
  if (p == Presence::AUTRE) arret_obstacle(ou, nom_journal());
  Journal j;
  if (p == Presence::FICHIER) std::memcpy(&j, octets.data(), sizeof j);
  if (p != Presence::FICHIER || !journal_valide(j))
    arret_rien_touche(CODE_JOURNAL, ou, nom_journal(), Reste::RIEN_TOUCHE_JOURNAL_ABIME);
  return j;
}

// The temporaries a save may leave: the six, then the commit record's.
std::vector<Temporaire> temporaires() {
  std::vector<Temporaire> t;
  for (int i = 0; i < NB_FICHIERS; ++i)
    t.push_back({nom_temporaire(nom_fichier(i)), nom_fichier(i), numero_emplacement(i)});
  t.push_back({nom_temporaire(nom_journal()), nom_journal(), EMPLACEMENT_JOURNAL});
  return t;
}

// Whether a regular file stands under the name; stops on anything else.
// A failure names fichier, the file that nom is or stands for.
bool fichier_la(SystemeFichiers& sys, int dossier, const std::string& nom,
                const std::string& fichier, Emplacement ou) {
  struct stat st;
  const int err = sys.examine(dossier, nom.c_str(), st);
  if (err == ENOENT) return false;
  if (err != 0) arret(codesysteme(err), ou, fichier);
  if (!S_ISREG(st.st_mode)) arret_obstacle(ou, nom);
  return true;
}

void supprime(SystemeFichiers& sys, int dossier, const std::string& nom,
              const std::string& fichier, Emplacement ou) {
  if (const int err = sys.supprime(dossier, nom.c_str()); err != 0)
    arret(codesysteme(err), ou, fichier);
}

// The temporaries of a save that never reached its commit point, each
// checked to be a regular file.
std::vector<Temporaire> restes(SystemeFichiers& sys, int dossier, Action a) {
  std::vector<Temporaire> r;
  for (Temporaire& t : temporaires())
    if (fichier_la(sys, dossier, t.nom, t.fichier, emplacement(a, t.numero, Etape::NETTOIE)))
      r.push_back(std::move(t));
  return r;
}

// What completing the record does with each file, every file checked.
void prevoit_achevement(SystemeFichiers& sys, int dossier, Action a, Recuperation& r) {
  const Journal& j = *r.journal;
  std::string octets;
  for (int i = 0; i < NB_FICHIERS; ++i) {
    const Emplacement ou = emplacement(a, numero_emplacement(i), Etape::JOURNAL);
    const std::string temporaire = nom_temporaire(nom_fichier(i));
    const size_t taille = j.fichiers[i].taille;
    const Presence p = lis_si_taille(sys, dossier, temporaire, nom_fichier(i), taille, ou, octets);
    if (p == Presence::AUTRE) arret_obstacle(ou, temporaire);
    const bool nouveau = p == Presence::FICHIER && correspond(j, i, octets);
    // Renamed already: its name holds the new file, with its owner and
    // mode. A temporary beside it, even one alike (an empty table), is of
    // a later save that never committed, and may not have them yet.
    if (lis_si_taille(sys, dossier, nom_fichier(i), nom_fichier(i), taille, ou, octets) ==
            Presence::FICHIER &&
        correspond(j, i, octets)) {
      r.gestes[i] = p == Presence::ABSENT ? Geste::AUCUN : Geste::SUPPRIME;
      continue;
    }
    if (nouveau) {
      r.gestes[i] = Geste::RENOMME;
      continue;
    }
    arret_rien_touche(CODE_DISCORDANT, ou, nom_fichier(i), Reste::RIEN_TOUCHE_DISCORDANT);
  }
  r.journal_neuf = fichier_la(sys, dossier, nom_temporaire(nom_journal()), nom_journal(),
                              emplacement(a, EMPLACEMENT_JOURNAL, Etape::NETTOIE));
}

void complete(SystemeFichiers& sys, int dossier, Action a, const Recuperation& r,
              const Rapport& rapport) {
  for (int i = 0; i < NB_FICHIERS; ++i) {
    const std::string temporaire = nom_temporaire(nom_fichier(i));
    if (r.gestes[i] == Geste::RENOMME) {
      if (const int err = sys.renomme(dossier, temporaire.c_str(), nom_fichier(i)); err != 0)
        arret(codesysteme(err), emplacement(a, numero_emplacement(i), Etape::RENOMME),
              nom_fichier(i));
    } else if (r.gestes[i] == Geste::SUPPRIME) {
      supprime(sys, dossier, temporaire, nom_fichier(i),
               emplacement(a, numero_emplacement(i), Etape::NETTOIE));
    }
  }
  if (r.journal_neuf)
    supprime(sys, dossier, nom_temporaire(nom_journal()), nom_journal(),
             emplacement(a, EMPLACEMENT_JOURNAL, Etape::NETTOIE));
  // The renames on disk before the record goes.
  if (const int err = sys.synchronise(dossier); err != 0)
    arret(codesysteme(err), emplacement(a, 0, Etape::SYNCHRONISE_DOSSIER));
  supprime(sys, dossier, nom_journal(), nom_journal(),
           emplacement(a, EMPLACEMENT_JOURNAL, Etape::SUPPRIME_JOURNAL));
  if (rapport) rapport(Annonce::ENREGISTREMENT_TERMINE);
}

// A stop once a sound record stands leaves its save to complete, unless
// it says already what it left.
void laisse_inacheve(ArretFichier& arret) {
  if (arret.reste == Reste::RIEN_A_DIRE) arret.reste = Reste::INACHEVE;
}

}  // namespace

Recuperation prevoit_recuperation(SystemeFichiers& sys, int dossier, Action a) {
  Recuperation r;
  r.journal = lis_journal(sys, dossier, a);
  if (!r.journal) {
    r.restes = restes(sys, dossier, a);
    return r;
  }
  try {
    prevoit_achevement(sys, dossier, a, r);
  } catch (ArretFichier& arret) {
    laisse_inacheve(arret);
    throw;
  }
  return r;
}

void recupere(SystemeFichiers& sys, int dossier, Action a, const Rapport& rapport) {
  const Recuperation r = prevoit_recuperation(sys, dossier, a);
  if (!r.journal) {
    for (const Temporaire& t : r.restes)
      supprime(sys, dossier, t.nom, t.fichier, emplacement(a, t.numero, Etape::NETTOIE));
    return;
  }
  try {
    complete(sys, dossier, a, r, rapport);
  } catch (ArretFichier& arret) {
    laisse_inacheve(arret);
    throw;
  }
}
