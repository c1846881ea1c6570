// historique restaurer G: an earlier set made the current one, the set it
// replaces kept in its turn.
#include <unistd.h>

#include <cstdlib>

#include "base/inert_text.h"
#include "base/exit_status.h"
#include "companion/actions/handlers.h"
#include "dataset/failure.h"
#include "dataset/history_set.h"
#include "store/history.h"
#include "store/rescue_copy.h"

void mots_restaurer(const Mots& mots, Demande& d) {
  if (mots.size() != 1) throw ErreurUsage{"historique restaurer attend une generation"};
  d.generation = mots[0];
}

void restaure_historique(const Fichiers& f, const std::string& g, bool forcer,
                         bool session_en_cours, std::ostream& out, SystemeFichiers& sys) {
  // Tested before restaurer is called, so a refusal leaves the files untouched. With forcer the
  // restoration goes ahead and the session's unsaved entries are not looked at here.
  if (session_en_cours && !forcer)
    echoue(CODE_ACCES, OBJET_HISTORIQUE,
           "une session de billetterie a des saisies non enregistrees sur ces donnees ; "
           "restauration refusee (--forcer restaure quand meme)");
  Restauration r{Restauration::INCONNUE, {}};
  try {
    r = restaurer(g, f, sys);
  } catch (const ArretFichier& a) {
    // A failure at this step means the current set could not be kept in the history. It gets its
    // own message, because the user must know that the restoration was given up before anything
    // was replaced; a failure at another step is reported in the general way.
    if (etape(a) == Etape::HISTORIQUE)
      echoue(a.code, OBJET_HISTORIQUE,
             "le jeu actuel ne peut pas etre garde dans l historique (" + cause(a.code) +
                 ") ; restauration annulee, rien n a change");
    echoue(a, OBJET_HISTORIQUE);
  }
  // These two outcomes come back as values, not as exceptions, and must be turned into failures
  // before the success line below is printed.
  if (r.issue == Restauration::INCONNUE) echoue(CODE_ABSENT, OBJET_HISTORIQUE, "pas de generation " + g);
  if (r.issue == Restauration::ABIMEE)
    echoue(STATUT_GENERATION_ABIMEE, OBJET_HISTORIQUE, "generation " + g + " abimee, rien n a change");
  out << "Generation " << inerte(g, INERTE_TERMINAL) << " restauree.";
  // The sentence added depends on what became of the replaced set: kept, with the command that
  // undoes the restoration, or identical to the one asked for. With another outcome the line ends
  // after "restauree.".
  if (r.conservation.issue == Conservation::GARDEE)
    out << " Le jeu remplace est garde comme generation " << r.conservation.generation
        << " (historique restaurer " << r.conservation.generation << " annule cette restauration).";
  else if (r.conservation.issue == Conservation::INCHANGE)
    out << " Le jeu actuel etait deja celui-la.";
  out << '\n';
}
int lance_restaurer(const Demande& d, std::ostream& out, std::ostream&) {
  // A session's entries not yet saved are in its rescue copy, which it
  // holds locked while it runs.
  Secours secours(dossier_secours(std::getenv("XDG_STATE_HOME"), std::getenv("HOME")),
                  nom_secours(chemin_absolu(d.dossier)), static_cast<long>(::getpid()));
  // copie_tenue is asked just before the call, and its answer becomes session_en_cours.
  restaure_historique(fichiers_dans(d.dossier), d.generation, d.forcer, secours.copie_tenue(), out);
  return STATUT_SUCCES;
}
