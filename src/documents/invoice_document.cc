#include "documents/invoice_document.h"

#include <algorithm>
#include <string>

#include "drawing/text_box.h"

using dessin::Alignement;
using dessin::Boite;
using dessin::Plume;
using dessin::Style;

namespace {

constexpr double MARGE = 42;
constexpr double LARGEUR = dessin::LARGEUR_A4 - 2 * MARGE;
constexpr double HAUT_TABLEAU = 262;  // the column heads
constexpr double HAUT_LIGNES = 280;   // the first line
constexpr double HAUTEUR_LIGNE = 26;  // two lines of text and a gap
constexpr double BAS = dessin::HAUTEUR_A4 - MARGE;
constexpr int LIGNES_PAR_PAGE = static_cast<int>((BAS - HAUT_LIGNES) / HAUTEUR_LIGNE);

// The columns, from the left margin: where each starts, how wide it is,
// how its text is aligned. Amounts may take two lines, never get cut.
struct Colonne {
  const char* titre;
  double x;
  double largeur;
  Alignement alignement;
};
constexpr Colonne NUMERO{"N°", 0, 26, Alignement::DROITE};
constexpr Colonne DATE{"Date", 32, 50, Alignement::GAUCHE};
constexpr Colonne OBJET{"Spectacle ou sortie, lieu", 88, 160, Alignement::GAUCHE};
constexpr Colonne PLACE{"Place", 254, 62, Alignement::GAUCHE};
constexpr Colonne PLACES{"Places", 322, 30, Alignement::DROITE};
constexpr Colonne PRIX{"Prix unitaire", 358, 70, Alignement::DROITE};
constexpr Colonne TOTAL{"Total", 434, 77, Alignement::DROITE};
constexpr Colonne COLONNES[] = {NUMERO, DATE, OBJET, PLACE, PLACES, PRIX, TOTAL};

Boite boite(const Colonne& c, double y) { return Boite{MARGE + c.x, y, c.largeur}; }

Style style(double taille, bool gras = false, Alignement a = Alignement::GAUCHE, int lignes = 1,
            double gris = 0) {
  Style s;
  s.taille = taille;
  s.gras = gras;
  s.alignement = a;
  s.lignes = lignes;
  s.gris = gris;
  return s;
}

void trait(cairo_t* cr, double y, double gris = 0.5) {
  cairo_save(cr);
  cairo_set_source_rgb(cr, gris, gris, gris);
  cairo_set_line_width(cr, 0.6);
  cairo_move_to(cr, MARGE, y);
  cairo_line_to(cr, MARGE + LARGEUR, y);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void emetteur(cairo_t* cr, Plume& p, const Emetteur& e) {
  const Boite b{MARGE, MARGE, 230};
  double y = b.y;
  if (!e.trouve) {
    // Clearly a block to fill in: framed in red, saying which file to write.
    cairo_save(cr);
    cairo_set_source_rgb(cr, 0.75, 0, 0);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, b.x - 4, b.y - 4, b.largeur + 8, 62);
    cairo_stroke(cr);
    cairo_restore(cr);
    y += p.ecris("ÉMETTEUR À RENSEIGNER", {b.x, y, b.largeur}, style(11, true));
    y += p.ecris("Nom, adresse, identifiant et mentions de la billetterie : écrire le "
                 "fichier " + e.chemin + " (voir man billetterie-donnees).",
                 {b.x, y + 2, b.largeur}, style(8, false, Alignement::GAUCHE, 3));
    return;
  }
  y += p.ecris(e.nom, {b.x, y, b.largeur}, style(11, true, Alignement::GAUCHE, 2));
  for (const std::string& l : e.adresse) y += p.ecris(l, {b.x, y, b.largeur}, style(9));
  if (!e.identifiant.empty()) y += p.ecris(e.identifiant, {b.x, y, b.largeur}, style(8));
}

// The column heads only over a table: not on a page of mentions alone.
void entete(cairo_t* cr, Plume& p, const ContenuFacture& c, int page, int pages, bool tableau) {
  emetteur(cr, p, c.emetteur);

  const Boite droite{MARGE + 240, MARGE, LARGEUR - 240};
  double y = droite.y;
  y += p.ecris(c.titre, {droite.x, y, droite.largeur}, style(16, true, Alignement::DROITE));
  y += p.ecris(c.emission, {droite.x, y + 4, droite.largeur}, style(9, false, Alignement::DROITE)) + 4;
  y += p.ecris(c.periode, {droite.x, y, droite.largeur}, style(9, false, Alignement::DROITE, 2));
  p.ecris("page " + std::to_string(page) + " / " + std::to_string(pages),
          {droite.x, y, droite.largeur}, style(9, false, Alignement::DROITE));

  // The council, where a window envelope shows it.
  const Boite ce{MARGE + 280, 150, LARGEUR - 280};
  y = ce.y;
  y += p.ecris("Facturé à", {ce.x, y, ce.largeur}, style(8, false, Alignement::GAUCHE, 1, 0.4));
  for (size_t i = 0; i < c.comite.size(); ++i)
    y += p.ecris(c.comite[i], {ce.x, y, ce.largeur}, style(i == 0 ? 10 : 9, i == 0,
                                                           Alignement::GAUCHE, 2));

  if (!tableau) return;
  for (const Colonne& col : COLONNES)
    p.ecris(col.titre, boite(col, HAUT_TABLEAU), style(8, true, col.alignement));
  trait(cr, HAUT_LIGNES - 4, 0);
}

void ligne(Plume& p, const LigneDocument& l, double y) {
  const Style texte = style(8.5);
  p.ecris(l.numero, boite(NUMERO, y), style(8.5, false, Alignement::DROITE));
  p.ecris(l.date, boite(DATE, y), texte);
  p.ecris(l.objet, boite(OBJET, y), texte);
  p.ecris(l.lieu, boite(OBJET, y + 11), style(7.5, false, Alignement::GAUCHE, 1, 0.35));
  p.ecris(l.place, boite(PLACE, y), style(8.5, false, Alignement::GAUCHE, 2));
  p.ecris(l.places, boite(PLACES, y), style(8.5, false, Alignement::DROITE));
  p.ecris(l.prix, boite(PRIX, y), style(8.5, false, Alignement::DROITE, 2));
  p.ecris(l.total, boite(TOTAL, y), style(8.5, false, Alignement::DROITE, 2));
}

// The issuer's mentions under the total, each on at most three lines.
std::vector<std::string> mentions(const Emetteur& e) {
  std::vector<std::string> m;
  for (const std::string* s : {&e.tva, &e.conditions, &e.retard})
    if (!s->empty()) m.push_back(*s);
  m.insert(m.end(), e.mentions.begin(), e.mentions.end());
  if (!e.trouve) m.push_back("Conditions de paiement et mentions légales : à renseigner "
                             "dans le fichier de l’émetteur.");
  return m;
}

constexpr double HAUTEUR_TOTAL = 30;
const Style MENTION = style(8, false, Alignement::GAUCHE, 3);

double hauteur_pied(Plume& p, const std::vector<std::string>& mentions) {
  double h = HAUTEUR_TOTAL;
  for (const std::string& m : mentions) h += p.hauteur(m, LARGEUR, MENTION) + 3;
  return h;
}

// Where a piece of the foot goes.
struct Place {
  int page;
  double y;
};

// The total at y on that page, then each mention under it; one that would
// run off the page goes on to the next, where the header is drawn again.
struct PlanPied {
  Place total;
  std::vector<Place> mentions;
  int derniere_page() const { return mentions.empty() ? total.page : mentions.back().page; }
};

PlanPied place_pied(Plume& p, const std::vector<std::string>& mentions, int page, double y) {
  PlanPied plan{{page, y}, {}};
  y += 6 + HAUTEUR_TOTAL;
  for (const std::string& m : mentions) {
    const double h = p.hauteur(m, LARGEUR, MENTION);
    if (y + h > BAS) {
      ++page;
      y = HAUT_LIGNES;
    }
    plan.mentions.push_back({page, y});
    y += h + 3;
  }
  return plan;
}

void total(cairo_t* cr, Plume& p, const ContenuFacture& c, double y) {
  trait(cr, y, 0);
  y += 6;
  p.ecris("Total à payer", {MARGE, y, TOTAL.x - 8}, style(10, true, Alignement::DROITE));
  p.ecris(c.total, boite(TOTAL, y), style(10, true, Alignement::DROITE, 2));
}

}  // namespace

int dessine_facture(dessin::DocumentPdf& doc, const ContenuFacture& c) {
  cairo_t* cr = doc.cr();
  Plume p(cr);
  const int n = static_cast<int>(c.lignes.size());
  // Full pages of lines, then the last one's lines; the total and the
  // mentions go under them, or from a page of their own when they do not
  // fit.
  const int pages_de_lignes = std::max(1, (n + LIGNES_PAR_PAGE - 1) / LIGNES_PAR_PAGE);
  const int sur_la_derniere = n - (pages_de_lignes - 1) * LIGNES_PAR_PAGE;
  const std::vector<std::string> m = mentions(c.emetteur);
  const double sous_les_lignes = HAUT_LIGNES + sur_la_derniere * HAUTEUR_LIGNE;
  const PlanPied plan =
      sous_les_lignes + hauteur_pied(p, m) > BAS
          ? place_pied(p, m, pages_de_lignes + 1, HAUT_LIGNES + 2)
          : place_pied(p, m, pages_de_lignes, sous_les_lignes + 2);
  const int pages = plan.derniere_page();

  int k = 0;
  for (int page = 1; page <= pages; ++page) {
    if (page > 1) doc.page_suivante();
    entete(cr, p, c, page, pages, k < n || page <= plan.total.page);
    double y = HAUT_LIGNES;
    for (int i = 0; i < LIGNES_PAR_PAGE && k < n; ++i, ++k) {
      ligne(p, c.lignes[static_cast<size_t>(k)], y);
      y += HAUTEUR_LIGNE;
    }
    if (page == plan.total.page) total(cr, p, c, plan.total.y);
    for (size_t i = 0; i < m.size(); ++i)
      if (plan.mentions[i].page == page) p.ecris(m[i], {MARGE, plan.mentions[i].y, LARGEUR}, MENTION);
  }
  return pages;
}
