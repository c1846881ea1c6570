// The programs built without cairo and pango: the document commands say
// what to install.
#include "dataset/failure.h"
#include "documents/invoices.h"

namespace {

[[noreturn]] void sans_documents(const char* commande) {
  echoue(STATUT_SANS_DOCUMENTS, commande,
         "construit sans cairo ni pango, pas de documents PDF : installer "
         "libcairo2-dev et libpango1.0-dev (apt-get install libcairo2-dev libpango1.0-dev) "
         "puis reconstruire");
}

}  // namespace

int facture_pdf(const SourceFactures&, int32_t, const std::string&, std::ostream&) {
  sans_documents("facture");
}
int factures_pdf(const SourceFactures&, const LotFactures&, std::ostream&) {
  sans_documents("factures");
}
