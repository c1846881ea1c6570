// verifier: the data set checked, one line a finding, then a summary.
#include "base/exit_status.h"
#include "dataset/checks.h"
#include "dataset/history_set.h"
#include "dataset/read_set.h"
#include "companion/actions/handlers.h"

int verifier(const Fichiers& f, std::ostream& out) {
  const JeuLu j = lisjeu(f);
  int problemes = 0;
  for (const Constat& c : verifie(j)) {
    out << (c.probleme ? "probleme : " : "note : ") << c.texte << '\n';
    if (c.probleme) ++problemes;
  }
  // The history is no part of the data set: what is wrong in it is a note.
  for (const std::string& note : notes_historique(f)) out << "note : " << note << '\n';

  // The counts as nombres.txt gives them, in its order.
  out << "Bilan : ";
  for (int i = 0; i < NB_TABLES; ++i) {
    if (j.comptes_lus)
      out << j.comptes[i];
    else
      out << '?';
    out << ' ' << table_decrite(i).bilan << (i + 1 < NB_TABLES ? ", " : " ; ");
  }
  out << problemes << " probleme(s)" << (problemes == 0 ? ", donnees saines." : ".") << '\n';
  return problemes == 0 ? STATUT_SUCCES : STATUT_PROBLEME_TROUVE;
}

int lance_verifier(const Demande& d, std::ostream& out, std::ostream&) {
  return verifier(fichiers_dans(d.dossier), out);
}
