// facture N: one invoice as a PDF document.
#include <charconv>

#include "companion/actions/handlers.h"
#include "documents/invoices.h"

namespace {

// n must not be negative, which mots_facture checks first: -5 would become "00-5".
std::string sur_quatre(int32_t n) {
  std::string s = std::to_string(n);
  return s.size() < 4 ? std::string(4 - s.size(), '0') + s : s;
}

bool entier(const std::string& mot, int32_t& v) {
  const char* fin = mot.data() + mot.size();
  const auto [p, err] = std::from_chars(mot.data(), fin, v);
  // The whole word must be a decimal number, with a minus or not: "12x" stops before fin, and a
  // value beyond 32 bits sets err.
  return err == std::errc() && p == fin && p != mot.data();
}

}  // namespace

void mots_facture(const Mots& mots, Demande& d) {
  // The count is tested before mots[0] is touched, and entier fills numero_facture before its sign
  // is tested.
  if (mots.size() != 1 || !entier(mots[0], d.numero_facture) || d.numero_facture < 0)
    throw ErreurUsage{"facture attend un seul argument, le numero de la facture (0, 1, 2...)"};
  if (d.fichier_pdf.empty()) d.fichier_pdf = "facture-" + sur_quatre(d.numero_facture) + ".pdf";
}

int lance_facture(const Demande& d, std::ostream& out, std::ostream&) {
  return facture_pdf({d.dossier, d.format.encodage, d.emetteur, d.emetteur_donne},
                     d.numero_facture, d.fichier_pdf, out);
}
