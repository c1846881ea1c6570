/*
 * Turns an invoice record and the billing rule's lines into the finished strings that
 * dessine_facture lays out. contenu_facture goes from the invoice to its council, builds the
 * heading texts with periode and date_en_mots, then makes one LigneDocument per billed order, in
 * the order of r.lignes. Names and places from the tables pass through en_utf8, amounts through
 * montant_ecrit. The tables are only read, and no price is computed here.
 */
#include "documents/invoice_content.h"

#include <string_view>

#include "base/number_text.h"
#include "base/utf8.h"
#include "model/categories.h"
#include "model/month_before.h"
#include "model/references.h"

namespace {

constexpr const char* MOIS[12] = {"janvier", "février", "mars",      "avril",   "mai",      "juin",
                                  "juillet", "août",    "septembre", "octobre", "novembre",
                                  "décembre"};

char majuscule(char lettre) { return static_cast<char>(lettre - 'a' + 'A'); }

// Bytes that already form valid UTF-8 are kept as they are, so such text is not converted a second
// time.
std::string en_utf8(std::string_view v, const VersUtf8& conversion) {
  return utf8_valide(v) ? std::string(v) : conversion.convertis(v);
}

std::string periode(const facture& f, const Facturation& r, std::optional<int32_t> siecle) {
  const auto m = moisfacture(f.mois, f.annee);
  // With no billed month, the text gives the invoice's own month as a number, and MOIS is not
  // indexed.
  if (!m)
    return "Commandes du mois précédant le mois " + std::to_string(f.mois) + " de " +
           annee_ecrite(f.annee, siecle);
  // "d’avril", "d’août", "d’octobre"; "de" before the other months.
  const char* nom = MOIS[m->mois - 1];
  const bool voyelle = nom[0] == 'a' || nom[0] == 'o';
  std::string p = std::string("Commandes ") + (voyelle ? "d’" : "de ") + nom + " " +
                  annee_ecrite(m->annee, siecle);
  // A January invoice also bills the orders of month 0 of its own year.
  for (const LigneFacture& l : r.lignes)
    if (l.c.mois == 0) return p + " et du mois 0 de " + annee_ecrite(f.annee, siecle);
  return p;
}

}  // namespace

std::string montant_ecrit(int64_t euros) { return en_euros(euros, INSECABLE); }

std::string date_en_mots(int32_t jour, int32_t mois, int64_t annee) {
  // A month outside 1 to 12 is written as its number: day 5, month 0, year 2024 gives "5 0 2024".
  const std::string m = mois >= 1 && mois <= 12 ? MOIS[mois - 1] : std::to_string(mois);
  return std::to_string(jour) + " " + m + " " + std::to_string(annee);
}

int64_t somme_lignes(const Facturation& r) {
  int64_t s = 0;
  // Each total is at most 2^62 in magnitude; 513 of them stay in 64 bits.
  for (const LigneFacture& l : r.lignes) s += l.total;
  return s;
}

ContenuFacture contenu_facture(const Tables& t, int32_t n, const Facturation& r,
                               const Emetteur& emetteur, const VersUtf8& conversion,
                               date emission) {
  const facture& f = t.factures[n];
  const comite& ce = *comite_de_facture(t, f);
  const std::optional<int32_t> siecle = emetteur.siecle;
  ContenuFacture c;
  c.numero = n;
  c.emetteur = emetteur;
  // The name must come first: entete draws entry 0 larger and in bold.
  c.comite.push_back(en_utf8(lecturetexte(ce.nom), conversion));
  c.comite.push_back(en_utf8(lecturetexte(ce.adresse), conversion));
  c.comite.push_back(std::to_string(ce.code) + " " + en_utf8(lecturetexte(ce.ville), conversion));
  c.titre = "Facture n° " + std::to_string(n);
  c.periode = periode(f, r, siecle);
  c.emission = "Date d’émission : " + date_en_mots(emission.jour, emission.mois, emission.annee);

  for (const LigneFacture& l : r.lignes) {
    LigneDocument d;
    d.numero = std::to_string(l.numero);
    d.date = deux_chiffres(l.c.jour) + "/" + deux_chiffres(l.c.mois) + "/" +
             (siecle ? annee_ecrite(l.c.annee, siecle) : deux_chiffres(l.c.annee));
    const Categorie& k = *categorie_de(l.c.categorie);
    // The rule bills only orders of a show or an outing that exists, at
    // a letter a, b or c.
    d.objet = en_utf8(nom_objet(t, l.c), conversion);
    // The genre decides which table numero indexes and which letter of the category is printed:
    // lettre for a show, categorie_sortie for an outing.
    if (l.c.genre == GENRE_SPECTACLE) {
      d.lieu = en_utf8(lecturetexte(t.spectacles[l.c.numero].lieu), conversion);
      d.place = std::string("type ") + majuscule(k.lettre);
    } else {
      d.lieu = en_utf8(lecturetexte(t.sorties[l.c.numero].lieu), conversion);
      d.place = std::string("catégorie ") + majuscule(k.categorie_sortie);
    }
    d.places = std::to_string(l.c.nbplaces);
    d.prix = montant_ecrit(l.prix);
    d.total = montant_ecrit(l.total);
    c.lignes.push_back(std::move(d));
  }
  // This is the amount stored in the invoice, not a sum of the lines above; somme_lignes gives
  // that sum.
  c.total = montant_ecrit(f.montant);
  return c;
}
