// historique comparer G [G2]: what differs, record by record, from a
// generation to the current set or to another generation.
#include <memory>

#include "base/inert_text.h"
#include "base/exit_status.h"
#include "companion/actions/handlers.h"
#include "dataset/failure.h"
#include "dataset/history_set.h"
#include "outputs/table_differences.h"
#include "store/data_lock.h"

void mots_comparer(const Mots& mots, Demande& d) {
  if (mots.empty() || mots.size() > 2)
    throw ErreurUsage{"historique comparer attend une ou deux generations"};
  // generation2 stays empty when one word is given, which compare_historique takes to mean the
  // current set.
  d.generation = mots[0];
  if (mots.size() == 2) d.generation2 = mots[1];
}

void compare_historique(const Fichiers& f, const std::string& g, const std::string& g2,
                        std::ostream& out, SystemeFichiers& sys) {
  std::unique_ptr<Tables> avant, apres;
  try {
    // Both generations are read under the same lock, so the history cannot move between the two
    // reads. The lock object ends with the try block, before jeu_actuel opens the data by its own
    // means from f.
    const DossierVerrouille dossier(f.dossier, Action::CHARGE, sys);
    avant = generation(sys, dossier.fd(), g);
    if (!g2.empty()) apres = generation(sys, dossier.fd(), g2);
  } catch (const ArretFichier& a) {
    echoue(a, OBJET_HISTORIQUE);
  }
  if (!apres) apres = jeu_actuel(f, sys);
  // The order gives the direction: avant is the generation named first, apres the second one or
  // the current set, so the lines read as the change from g onwards.
  const std::vector<std::string> d = differences(*avant, *apres);
  out << "De " << inerte(g, INERTE_TERMINAL) << " a "
      << (g2.empty() ? std::string("l actuel") : inerte(g2, INERTE_TERMINAL)) << " :\n";
  for (const std::string& ligne : d) out << ligne << '\n';
  out << d.size() << " difference(s).\n";
}

int lance_comparer(const Demande& d, std::ostream& out, std::ostream&) {
  compare_historique(fichiers_dans(d.dossier), d.generation, d.generation2, out);
  return STATUT_SUCCES;
}
