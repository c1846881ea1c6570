// historique: the generations of the save history, newest first.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <memory>

#include "base/crc32c.h"
#include "base/inert_text.h"
#include "base/exit_status.h"
#include "companion/actions/handlers.h"
#include "dataset/failure.h"
#include "dataset/history_set.h"
#include "dataset/read_set.h"
#include "model/table_memory.h"
#include "store/data_lock.h"
#include "store/history.h"

namespace {

// Held under a short name because the failure reports in liste_historique pass it to echoue as the
// subject.
const std::string OBJET = OBJET_HISTORIQUE;

std::string n(int64_t v) { return std::to_string(v); }

// Shows the time in the machine's local time zone. A time that localtime_r cannot break down gives
// "?", so one odd manifest does not stop the listing. The text takes 19 characters for a
// four-digit year, well within the 64 bytes.
std::string heure_de(int64_t heure) {
  const std::time_t t = static_cast<std::time_t>(heure);
  std::tm tm{};
  if (::localtime_r(&t, &tm) == nullptr) return "?";
  char texte[64];
  std::strftime(texte, sizeof texte, "%d/%m/%Y %H:%M:%S", &tm);
  return texte;
}

std::string comptes_texte(const int32_t comptes[NB_TABLES]) {
  std::string r;
  for (int i = 0; i < NB_TABLES; ++i)
    r += (i ? ", " : "") + std::string(table_decrite(i).pluriel) + " " + n(comptes[i]);
  return r;
}

// "+3 commandes, +1 facture", or what else tells the two sets apart.
std::string changement(const Manifeste& de, const int32_t vers[NB_TABLES],
                       const uint32_t crc_vers[NB_FICHIERS], const uint32_t taille_vers[NB_FICHIERS]) {
  std::string r;
  for (int i = 0; i < NB_TABLES; ++i) {
    // Widened to 64 bits before subtracting, so two extreme 32-bit counts cannot overflow. With 10
    // commandes in de and 13 in vers, d is 3 and the text is "+3 commandes"; a negative d brings
    // its own minus sign.
    const int64_t d = static_cast<int64_t>(vers[i]) - de.comptes[i];
    if (d == 0) continue;
    r += (r.empty() ? "" : ", ") + std::string(d > 0 ? "+" : "") + n(d) + " " +
         (d == 1 || d == -1 ? table_decrite(i).enregistrement : table_decrite(i).pluriel);
  }
  // Size and CRC are compared only when no count moved, to tell records edited in place from a set
  // that is the same byte for byte.
  if (!r.empty()) return r;
  for (int i = 0; i < NB_FICHIERS; ++i)
    if (de.fichiers[i].crc != crc_vers[i] || de.fichiers[i].taille != taille_vers[i])
      return "memes comptes, enregistrements modifies";
  return "aucun changement";
}

}  // namespace

void liste_historique(const Fichiers& f, std::ostream& out, SystemeFichiers& sys) {
  std::vector<Generation> g;
  JeuBrut actuel;
  int err_actuel;
  try {
    // The history and the current set are read under one lock, so the newest generation is
    // compared with the set that goes with it. ENOENT from the history only means that there is
    // none yet, and g stays empty.
    const DossierVerrouille dossier(f.dossier, Action::CHARGE, sys);
    if (const int err = lis_historique(sys, dossier.fd(), g); err != 0 && err != ENOENT)
      echoue_systeme(err, OBJET);
    // Kept rather than thrown: when the current set cannot be read, the generations are still
    // listed, and only the newest sound one shows "?" for what followed it.
    err_actuel = lis_jeu(sys, dossier.fd(), actuel);
  } catch (const ArretFichier& a) {
    echoue(a, OBJET);
  }
  size_t saines = 0;
  for (const Generation& gen : g) saines += gen.saine;
  if (saines == 0)
    out << "Aucune generation dans l historique de " << inerte(f.dossier, INERTE_TERMINAL) << ".\n";

  // What comes after each one: the next one, or the current set.
  int32_t comptes[NB_TABLES] = {};
  uint32_t crc[NB_FICHIERS] = {}, taille[NB_FICHIERS] = {};
  bool suite_connue = err_actuel == 0 && comptes_du_jeu(actuel, comptes);
  if (suite_connue) {
    for (int i = 0; i < NB_FICHIERS; ++i) {
      crc[i] = crc32c(actuel.octets[i].data(), actuel.octets[i].size());
      taille[i] = static_cast<uint32_t>(actuel.octets[i].size());
    }
  }
  // Goes from newest to oldest, with comptes, crc and taille holding the set that came just after
  // the generation being printed.
  for (const Generation& gen : g) {
    if (!gen.saine) {
      if (gen.manifeste_la) out << "note : " << gen.nom << " est abimee, ignoree\n";
      // Leaves the held set as it is, so the next older sound generation is compared across the
      // damaged one.
      continue;
    }
    out << gen.nom << "  " << heure_de(gen.m.heure) << "  " << comptes_texte(gen.m.comptes)
        << "  ensuite : "
        << (suite_connue ? changement(gen.m, comptes, crc, taille) : std::string("?")) << '\n';
    // This generation becomes what came after the next, older one.
    std::memcpy(comptes, gen.m.comptes, sizeof comptes);
    for (int i = 0; i < NB_FICHIERS; ++i) {
      crc[i] = gen.m.fichiers[i].crc;
      taille[i] = gen.m.fichiers[i].taille;
    }
    suite_connue = true;
  }
}

int lance_historique(const Demande& d, std::ostream& out, std::ostream&) {
  liste_historique(fichiers_dans(d.dossier), out);
  return STATUT_SUCCES;
}
