// The programs built without cairo and pango: rapport --image says what
// to install; the text reports work all the same.
#include "dataset/failure.h"
#include "documents/invoices.h"
#include "documents/report_chart.h"

namespace {

[[noreturn]] void sans_graphiques() {
  echoue(STATUT_SANS_DOCUMENTS, "rapport --image",
         "construit sans cairo ni pango, pas de graphiques : installer "
         "libcairo2-dev et libpango1.0-dev (apt-get install libcairo2-dev libpango1.0-dev) "
         "puis reconstruire");
}

}  // namespace

void graphique_occupation(const Occupation&, const VersUtf8&, const std::string&, FormatGraphique,
                          std::ostream&) {
  sans_graphiques();
}
void graphique_ventes(const Ventes&, std::optional<int32_t>, const VersUtf8&, const std::string&,
                      FormatGraphique, std::ostream&) {
  sans_graphiques();
}
