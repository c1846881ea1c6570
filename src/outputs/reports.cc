/*
 * Computes two sets of figures from the stored tables, show and outing occupancy and sales by
 * month and council, then prints each as aligned tables. occupation and ventes read the Tables and
 * return plain structures; ecris_occupation and ecris_ventes see only those structures, so neither
 * looks at a record. Both computations price orders through recette and leave out an order it
 * cannot price. Row order matters between the stages: occupation indexes its rows by record
 * number, and ecris_ventes expects the councils sorted as ventes leaves them.
 */
#include "outputs/reports.h"

#include <algorithm>
#include <map>

#include "base/number_text.h"
#include "model/billing_rule.h"
#include "model/categories.h"
#include "model/references.h"

namespace {


// What one order brings in at the rule's price; nothing when it cannot be
// priced.
std::optional<Montant> recette(const Tables& t, commande c) {
  const std::optional<int32_t> prix = prixunitaire(t, c);
  if (!prix) return std::nullopt;
  // Widened before the product: 50000 places at 50000 make 2500000000, already too large for 32
  // bits.
  return int64_t{*prix} * c.nbplaces;
}

// The orders on the lines of at least one stored invoice.
std::vector<bool> commandes_facturees(const Tables& t) {
  std::vector<bool> r(CAPACITE, false);
  for (int32_t i = 0; designe(i, t.finfact); ++i) {
    const facture& f = t.factures[i];
    // The lines are worked out again from the invoice's council, month and year. Setting a flag
    // twice changes nothing, so an order found on two invoices is still marked once.
    for (const LigneFacture& l : facturation(t, f.ce, f.mois, f.annee).lignes)
      r[static_cast<size_t>(l.numero)] = true;
  }
  return r;
}

// A bar of largeur cells, plein of them full (█), the others light (░).
std::string barre(Montant plein, Montant sur, size_t largeur) {
  size_t n = 0;
  // A zero or negative share, or a zero scale, leaves the bar all light and avoids dividing by
  // zero. Otherwise the share is rounded to the nearest cell: 2 out of 3 over 10 cells gives 6.67
  // + 0.5, cut to 7. The cap at largeur applies before the cast.
  if (sur > 0 && plein > 0)
    n = static_cast<size_t>(std::min<long double>(
        static_cast<long double>(largeur),
        static_cast<long double>(plein) * static_cast<long double>(largeur) /
                static_cast<long double>(sur) +
            0.5L));
  std::string r;
  // Each cell is three bytes of UTF-8, so the string's size is three times its width on screen.
  for (size_t k = 0; k < largeur; ++k) r += k < n ? "\xE2\x96\x88" : "\xE2\x96\x91";
  return r;
}

constexpr size_t RETRAIT = 8;  // the bars start under the name

// Also guards the subtraction in ligne_barre: the narrowest width accepted, 19, still leaves 19 -
// 8 - 1 = 10 cells, and a width under 9 would wrap around.
bool avec_barres(const Presentation& p) { return p.terminal && p.largeur > RETRAIT + 10; }

std::string ligne_barre(Montant plein, Montant sur, const Presentation& p) {
  // Indent and bar together stop one column short of the width: at 80, 8 blanks and 71 cells.
  return std::string(RETRAIT, ' ') + barre(plein, sur, p.largeur - RETRAIT - 1);
}

// Accepts arrays of exactly three, so a change of NB_CATEGORIES stops the build here instead of
// dropping a category from the sums.
template <class T>
T somme(const std::array<T, 3>& a) {
  return a[0] + a[1] + a[2];
}

// With these two overloads a plain int32_t is ambiguous, which is why callers write
// n(int64_t{...}).
std::string n(int64_t v) { return std::to_string(v); }
std::string n(Montant v) { return en_texte(v); }

}  // namespace

std::string en_texte(Montant m) {
  // Kept now, since the loop brings m down to 0.
  const bool negatif = m < 0;
  // Digit by digit from the lowest, each one taken positive: no negation
  // of the lowest value.
  std::string r;
  // The body runs at least once, so 0 gives "0". Division truncates toward zero: -123 yields the
  // remainders -3, -2, -1, written as 3, 2, 1 from the right.
  do {
    const auto chiffre = static_cast<int>(m % 10);
    r.insert(r.begin(), static_cast<char>('0' + (chiffre < 0 ? -chiffre : chiffre)));
    m /= 10;
  } while (m != 0);
  return negatif ? "-" + r : r;
}

std::string pourcentage(Montant num, Montant d) {
  if (d <= 0) return "-";
  const long double r = static_cast<long double>(num) * 100 / static_cast<long double>(d);
  // The cast truncates, so half is added away from zero: 1 out of 8 is 12.5 and shows "13 %".
  return std::to_string(static_cast<int64_t>(r < 0 ? r - 0.5L : r + 0.5L)) + " %";
}

Occupation occupation(const Tables& t) {
  Occupation o;
  for (int32_t i = 0; designe(i, t.finspect); ++i) {
    const spectacle& s = t.spectacles[i];
    OccupationSpectacle r{i, std::string(lecturetexte(s.nom))};
    for (int k = 0; k < NB_CATEGORIES; ++k) {
      r.total[k] = s.*CATEGORIES[k].total;
      r.restantes[k] = s.*CATEGORIES[k].reste;
      // Sold seats come from the show's own counts, not from its orders, so the two need not
      // agree.
      r.vendues[k] = r.total[k] - r.restantes[k];
    }
    o.spectacles.push_back(std::move(r));
  }
  // No record is skipped in either list, so position equals record number; the orders below index
  // both lists by c.numero.
  for (int32_t i = 0; designe(i, t.finsort); ++i)
    o.sorties.push_back({i, std::string(lecturetexte(t.sorties[i].nom))});
  for (int32_t i = 0; designe(i, t.fincomm); ++i) {
    const commande c = t.commandes[i];
    const std::optional<Montant> v = recette(t, c);
    if (!v) continue;  // priced, so its record and letter are sound
    // Dereferenced without a test: this relies on recette having returned a price for the order.
    const auto k = static_cast<size_t>(*rang_categorie(c.categorie));
    if (c.genre == GENRE_SPECTACLE) {
      o.spectacles[static_cast<size_t>(c.numero)].recette[k] += *v;
    } else {
      OccupationSortie& s = o.sorties[static_cast<size_t>(c.numero)];
      s.places[k] += c.nbplaces;
      s.recette[k] += *v;
    }
  }
  return o;
}

Ventes ventes(const Tables& t, std::optional<int32_t> annee) {
  Ventes v;
  // Taken over all invoices, whatever annee is: the year filters orders, not the invoices that
  // carry them.
  const std::vector<bool> facturees = commandes_facturees(t);
  std::map<std::pair<int32_t, int32_t>, VentesMois> mois;
  std::map<int32_t, VentesComite> comites;
  for (int32_t i = 0; designe(i, t.fincomm); ++i) {
    const commande c = t.commandes[i];
    if (annee && c.annee != *annee) continue;
    const std::optional<Montant> r = recette(t, c);
    if (!r) continue;
    const Montant f = facturees[static_cast<size_t>(i)] ? *r : 0;
    // The year comes first in the key, so walking the map gives calendar order; the structure
    // takes the month first. An existing month keeps its running sums.
    VentesMois& m = mois.try_emplace({c.annee, c.mois}, VentesMois{c.mois, c.annee}).first->second;
    m.recette += *r;
    m.facturee += f;
    const comite* du_comite = comite_nomme(t, c.ce);
    // Orders whose council is no record all share the key -1, and so one row with an empty name.
    const int32_t ce = du_comite ? c.ce : -1;
    auto [it, nouveau] = comites.try_emplace(ce, VentesComite{ce, ""});
    if (nouveau && du_comite) it->second.nom = lecturetexte(du_comite->nom);
    it->second.recette += *r;
    it->second.facturee += f;
    v.recette += *r;
    v.facturee += f;
  }
  for (auto& [cle, m] : mois) v.mois.push_back(m);
  for (auto& [cle, c] : comites) v.comites.push_back(std::move(c));
  // Stable, so councils with equal takings stay in the map's order, by rising number.
  std::stable_sort(v.comites.begin(), v.comites.end(),
                   [](const VentesComite& a, const VentesComite& b) { return a.recette > b.recette; });
  return v;
}

void ecris_occupation(const Occupation& o, const VersUtf8& conv, const Presentation& p,
                      std::ostream& out) {
  const bool barres = avec_barres(p);
  std::vector<std::vector<std::string>> lignes;
  std::array<int64_t, 3> total{}, vendues{}, restantes{};
  std::array<Montant, 3> recettes{};
  for (const OccupationSpectacle& s : o.spectacles) {
    lignes.push_back({n(int64_t{s.numero}), texte_montre(s.nom, conv, p), n(somme(s.total)),
                      n(somme(s.vendues)),
                      n(somme(s.restantes)), pourcentage(somme(s.vendues), somme(s.total)),
                      n(somme(s.recette))});
    if (barres)
      lignes.push_back({ligne_barre(Montant{somme(s.vendues)}, Montant{somme(s.total)}, p)});
    for (size_t k = 0; k < 3; ++k) {
      lignes.push_back({"", std::string("  type ") + CATEGORIES[k].lettre, n(s.total[k]),
                        n(s.vendues[k]),
                        n(s.restantes[k]), pourcentage(s.vendues[k], s.total[k]),
                        n(s.recette[k])});
      total[k] += s.total[k];
      vendues[k] += s.vendues[k];
      restantes[k] += s.restantes[k];
      recettes[k] += s.recette[k];
    }
  }
  // The rate is taken on the summed seats, not averaged over shows: 10 sold of 10 and 0 of 90 give
  // 10 %, not 50 %.
  lignes.push_back({"", "total", n(somme(total)), n(somme(vendues)), n(somme(restantes)),
                    pourcentage(somme(vendues), somme(total)), n(somme(recettes))});
  out << "Occupation des spectacles\n";
  ecris_tableau({{"numero", true}, {"spectacle"}, {"places", true}, {"vendues", true},
                 {"restantes", true}, {"remplissage", true}, {"recette", true}},
                lignes, p, out);

  lignes.clear();
  std::array<int64_t, 3> places{};
  std::array<Montant, 3> recs{};
  for (const OccupationSortie& s : o.sorties) {
    lignes.push_back({n(int64_t{s.numero}), texte_montre(s.nom, conv, p), n(somme(s.places)),
                      n(somme(s.recette))});
    for (size_t k = 0; k < 3; ++k) {
      lignes.push_back({"", std::string("  categorie ") + CATEGORIES[k].categorie_sortie,
                        n(s.places[k]),
                        n(s.recette[k])});
      places[k] += s.places[k];
      recs[k] += s.recette[k];
    }
  }
  lignes.push_back({"", "total", n(somme(places)), n(somme(recs))});
  out << "\nPlaces vendues des sorties\n";
  ecris_tableau({{"numero", true}, {"sortie"}, {"places", true}, {"recette", true}}, lignes, p,
                out);
  // Shows and outings together, which is the takings of every order that could be priced.
  out << "\nRecette totale : " << en_texte(somme(recettes) + somme(recs)) << '\n';
}

void ecris_ventes(const Ventes& v, const VersUtf8& conv, const Presentation& p,
                  std::ostream& out) {
  const bool barres = avec_barres(p);
  Montant plus_grand = 0;
  // A first pass, because the first bar already needs the largest month as its scale.
  for (const VentesMois& m : v.mois) plus_grand = std::max(plus_grand, m.recette);
  std::vector<std::vector<std::string>> lignes;
  for (const VentesMois& m : v.mois) {
    lignes.push_back({deux_chiffres(m.mois) + "/" + deux_chiffres(m.annee), n(m.recette),
                      n(m.facturee), pourcentage(m.facturee, m.recette)});
    if (barres) lignes.push_back({ligne_barre(m.recette, plus_grand, p)});
  }
  lignes.push_back({"total", n(v.recette), n(v.facturee), pourcentage(v.facturee, v.recette)});
  out << "Ventes par mois\n";
  ecris_tableau({{"mois"}, {"recette", true}, {"facturee", true}, {"part facturee", true}},
                lignes, p, out);

  lignes.clear();
  // The first council has the largest takings after the sort in ventes; front() on an empty list
  // would be undefined.
  plus_grand = v.comites.empty() ? 0 : v.comites.front().recette;
  for (const VentesComite& c : v.comites) {
    lignes.push_back({c.numero < 0 ? "-" : n(int64_t{c.numero}), texte_montre(c.nom, conv, p),
                      n(c.recette), n(c.facturee),
                      pourcentage(c.facturee, c.recette)});
    if (barres) lignes.push_back({ligne_barre(c.recette, plus_grand, p)});
  }
  out << "\nVentes par comite\n";
  ecris_tableau({{"numero", true}, {"comite"}, {"recette", true}, {"facturee", true},
                 {"part facturee", true}},
                lignes, p, out);
  out << "\nPart facturee : " << pourcentage(v.facturee, v.recette) << " ("
      << en_texte(v.facturee) << " sur " << en_texte(v.recette) << ")\n";
}
