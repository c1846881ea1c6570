#include "companion/views.h"

#include <cstdlib>
#include <memory>

#include "base/exit_status.h"
#include "outputs/listing.h"
#include "dataset/read_set.h"
#include "documents/report_chart.h"
#include "outputs/reports.h"
#include "outputs/search.h"
#include "model/tables.h"
#include "store/rescue_copy.h"
#include "store/save_and_load.h"

namespace {

constexpr const char* EN_COURS =
    "billetterie-donnees : une session de billetterie en cours a des saisies non enregistrees, "
    "elles ne sont pas encore dans les fichiers (--avec-non-enregistre les montre)\n";
constexpr const char* DE_LA_SESSION =
    "billetterie-donnees : lu dans la copie de secours de la session en cours, saisies non "
    "enregistrees comprises\n";
constexpr const char* SANS_SESSION =
    "billetterie-donnees : aucune session en cours n a de saisies non enregistrees, les "
    "fichiers sont lus\n";

// The tables to show: those of the data files, read under the lock; with
// avec_non_enregistre, those of the most recent running session that has
// entries not saved yet, from its rescue copy, when there is one. One line
// on err says which, when a session is running.
std::unique_ptr<Tables> tables_montrees(const Demande& d, std::ostream& err) {
  const Fichiers f = fichiers_dans(d.dossier);
  const std::vector<CopieTrouvee> copies =
      copies_en_cours(dossier_secours(std::getenv("XDG_STATE_HOME"), std::getenv("HOME")),
                      nom_secours(chemin_absolu(f.dossier)));
  if (d.avec_non_enregistre && !copies.empty()) {
    auto t = std::make_unique<Tables>();
    charge_copie(copies.front(), *t);
    err << DE_LA_SESSION;
    return t;
  }
  JeuLu j = lisjeu(f);
  exige_lisible(j);
  if (!copies.empty()) err << EN_COURS;
  else if (d.avec_non_enregistre) err << SANS_SESSION;
  return std::move(j.t);
}

}  // namespace

int lister(const Demande& d, std::ostream& out, std::ostream& err) {
  const std::unique_ptr<Tables> t = tables_montrees(d, err);
  const VersUtf8 conv(d.format.encodage);
  const Presentation p = presentation_stdout(d.tsv);
  const std::string cherche = utf8_ou_converti(d.cherche, conv);
  const Liste l = liste(*t, *table_nommee(d.table), mots_cherches(cherche), conv, p);
  ecris_tableau(l.colonnes, l.lignes, p, out);
  return STATUT_SUCCES;
}

int rapport(const Demande& d, std::ostream& out, std::ostream& err) {
  const std::unique_ptr<Tables> t = tables_montrees(d, err);
  const VersUtf8 conv(d.format.encodage);
  // A chart takes the texts as they are; the drawing shows their control
  // characters.
  const bool image = d.image.has_value();
  const Presentation p = image ? Presentation{} : presentation_stdout(false);
  const std::optional<int32_t> annee =
      d.annee_donnee ? std::optional<int32_t>(d.annee) : std::nullopt;
  if (d.rapport == "occupation") {
    const Occupation o = occupation(*t, conv, p);
    if (image) graphique_occupation(o, d.fichier_image, *d.image, out);
    else ecris_occupation(o, p, out);
  } else {
    const Ventes v = ventes(*t, annee, conv, p);
    if (image) graphique_ventes(v, annee, d.fichier_image, *d.image, out);
    else ecris_ventes(v, p, out);
  }
  return STATUT_SUCCES;
}
