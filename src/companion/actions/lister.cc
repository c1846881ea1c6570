// lister TABLE: one line a record, its number first, optionally only
// those that hold every word searched.
#include <memory>

#include "base/exit_status.h"
#include "companion/actions/handlers.h"
#include "companion/shown_tables.h"
#include "outputs/listing.h"
#include "outputs/search.h"

void mots_lister(const Mots& mots, Demande& d) {
  if (mots.size() != 1)
    throw ErreurUsage{"lister attend une table : spectacles, sorties, comites, commandes ou "
                      "factures"};
  // Checked here so that lance_lister can dereference table_nommee(d.table) without testing it
  // again.
  if (!table_nommee(mots[0]))
    throw ErreurUsage{"table inconnue " + mots[0] +
                      ", ni spectacles, ni sorties, ni comites, ni commandes, ni factures"};
  d.table = mots[0];
}

int lance_lister(const Demande& d, std::ostream& out, std::ostream& err) {
  const std::unique_ptr<Tables> t = tables_montrees(d.dossier, d.avec_non_enregistre, err);
  const VersUtf8 conv(d.format.encodage);
  const Presentation p = presentation_stdout(d.tsv);
  // The searched text goes through the same converter as the one given to liste, so a word typed
  // in the console's character set can match records held in that set.
  const std::string cherche = utf8_ou_converti(d.cherche, conv);
  // The same p shapes the cells here and the layout in ecris_tableau, so the two agree on text or
  // tsv.
  const Liste l = liste(*t, *table_nommee(d.table), mots_cherches(cherche), conv, p);
  ecris_tableau(l.colonnes, l.lignes, p, out);
  return STATUT_SUCCES;
}

