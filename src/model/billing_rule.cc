/*
 * Scans the orders once, in index order, and prices those that pass the council, month and year
 * tests. Each order of the council is traced first, then its stage is raised as it advances. The
 * tables are only read.
 */
#include "model/billing_rule.h"

#include "model/categories.h"
#include "model/month_before.h"

std::optional<int32_t> prixunitaire(const Tables& t, commande c) {
  const Categorie* k = categorie_de(c.categorie);
  if (!k) return std::nullopt;
  if (c.genre == GENRE_SPECTACLE) {
    if (!designe(c.numero, t.finspect)) return std::nullopt;
    return t.spectacles[c.numero].*k->prix;
  }
  if (c.genre == GENRE_SORTIE) {
    if (!designe(c.numero, t.finsort)) return std::nullopt;
    return t.sorties[c.numero].*k->prix_sortie;
  }
  return std::nullopt;
}

Facturation facturation(const Tables& t, int32_t ce, int32_t mois, int32_t annee) {
  Facturation r;
  for (int32_t i = 0; designe(i, t.fincomm); ++i) {
    const commande c = t.commandes[i];
    if (c.ce != ce) continue;
    r.examinees.push_back({i, Avancee::DU_COMITE});
    if (!moisprecedent(c.mois, mois)) continue;
    r.examinees.back().avancee = Avancee::DU_MOIS;
    // Failing on year or price leaves the order at DU_MOIS.
    if (!anneeconvient(c.mois, c.annee, mois, annee)) continue;
    const std::optional<int32_t> prix = prixunitaire(t, c);
    if (!prix) continue;
    r.examinees.back().avancee = Avancee::FACTUREE;
    // Widened before multiplying: 50000 times 50000 makes 2500000000, past int32_t.
    const int64_t total = int64_t{*prix} * c.nbplaces;
    r.lignes.push_back({i, c, *prix, total});
    // After an overflow, montant stays frozen while later lines are still listed.
    if (r.trop_grand) continue;
    int32_t produit;
    int32_t somme;
    if (__builtin_mul_overflow(*prix, c.nbplaces, &produit) ||
        __builtin_add_overflow(r.montant, produit, &somme)) {
      r.trop_grand = true;
      continue;
    }
    r.montant = somme;
  }
  return r;
}
