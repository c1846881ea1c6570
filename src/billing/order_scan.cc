#include "billing/order_scan.h"

#include "model/month_before.h"

std::optional<int32_t> prixunitaire(const Tables& t, commande c) {
  if (c.categorie != 'a' && c.categorie != 'b' && c.categorie != 'c') return std::nullopt;
  if (c.genre == GENRE_SPECTACLE) {
    if (!designe(c.numero, t.finspect)) return std::nullopt;
    const spectacle& s = t.spectacles[c.numero];
    return c.categorie == 'a' ? s.prixa : c.categorie == 'b' ? s.prixb : s.prixc;
  }
  if (c.genre == GENRE_SORTIE) {
    if (!designe(c.numero, t.finsort)) return std::nullopt;
    const sortie& s = t.sorties[c.numero];
    return c.categorie == 'a' ? s.prixa : c.categorie == 'b' ? s.prixe : s.prixu;
  }
  return std::nullopt;
}

Decompte parcourscommandes(Console& con, const Tables& t, facture f) {
  Decompte r;
  for (int32_t i = 0; designe(i, t.fincomm); ++i) {
    const commande c = t.commandes[i];
    if (c.ce != f.ce) continue;
    con.ligne("-dev-1");
    if (!moisprecedent(c.mois, f.mois)) continue;
    con.ligne("-dev-2");
    if (!anneeconvient(c.mois, c.annee, f.mois, f.annee)) continue;
    const std::optional<int32_t> prix = prixunitaire(t, c);
    if (!prix) continue;
    con.ligne("-dev-3");
    r.trouve = true;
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
