// rapport occupation and rapport ventes: the reports' figures as text
// tables, or drawn as a chart with --image.
#include <memory>
#include <optional>

#include "base/exit_status.h"
#include "companion/actions/handlers.h"
#include "companion/shown_tables.h"
#include "documents/report_chart.h"
#include "outputs/reports.h"

namespace {

// The years that rapport ventes --annee takes, as the data hold them.
constexpr int32_t ANNEE_MIN = 0;
constexpr int32_t ANNEE_MAX = 9999;

}  // namespace

void mots_rapport(const Mots&, Demande& d) {
  if (d.annee && (*d.annee < ANNEE_MIN || *d.annee > ANNEE_MAX))
    throw ErreurUsage{"--annee hors de " + std::to_string(ANNEE_MIN) + " a " +
                      std::to_string(ANNEE_MAX)};
}

int lance_occupation(const Demande& d, std::ostream& out, std::ostream& err) {
  const std::unique_ptr<Tables> t = tables_montrees(d.dossier, d.avec_non_enregistre, err);
  const VersUtf8 conv(d.format.encodage);
  const Occupation o = occupation(*t);
  if (d.image) graphique_occupation(o, conv, d.fichier_image, *d.image, out);
  else ecris_occupation(o, conv, presentation_stdout(false), out);
  return STATUT_SUCCES;
}

int lance_ventes(const Demande& d, std::ostream& out, std::ostream& err) {
  const std::unique_ptr<Tables> t = tables_montrees(d.dossier, d.avec_non_enregistre, err);
  const VersUtf8 conv(d.format.encodage);
  const Ventes v = ventes(*t, d.annee);
  if (d.image) graphique_ventes(v, d.annee, conv, d.fichier_image, *d.image, out);
  else ecris_ventes(v, conv, presentation_stdout(false), out);
  return STATUT_SUCCES;
}
