#include "drawing/bar_chart.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <new>
#include <string>
#include <utility>

#include "base/number_text.h"
#include "drawing/handles.h"
#include "drawing/pdf_document.h"
#include "drawing/text_box.h"
#include "drawing/visible_text.h"

namespace dessin {

namespace {

// The layout, in points: fixed heights for each one-line text, so that the
// height of the whole is known before anything is drawn.
constexpr double MARGE = 24;
constexpr double H_TITRE = 24;
constexpr double H_SOUS_TITRE = 16;
constexpr double ECART_PANNEAU = 18;
constexpr double H_TITRE_PANNEAU = 18;
constexpr double H_LEGENDE = 16;
constexpr double H_TETES = 14;  // the names' head and the scale's figures
constexpr double H_RANG = 13;   // one bar
constexpr double H_AXE = 16;    // what the scale counts, under the bars
// Past this many rows, the scale's figures are drawn at the foot of the
// bars as well, where the eye is when it reaches the last ones.
constexpr size_t RANGS_SANS_RAPPEL = 30;

// The columns of a row, from the left edge.
constexpr double X_CLE = MARGE;
constexpr double L_CLE = 30;
constexpr double X_NOM = X_CLE + L_CLE + 6;
constexpr double L_NOM = 150;
constexpr double X_BARRES = X_NOM + L_NOM + 8;
constexpr double L_VALEUR = 136;
constexpr double X_VALEUR = LARGEUR_GRAPHIQUE - MARGE - L_VALEUR;
constexpr double L_BARRES = X_VALEUR - 10 - X_BARRES;

constexpr double TEXTE_RANG = 8;
constexpr double TEXTE_PETIT = 7.5;

Style style(double taille, bool gras = false, Alignement a = Alignement::GAUCHE, double gris = 0) {
  Style s;
  s.taille = taille;
  s.gras = gras;
  s.alignement = a;
  s.gris = gris;
  return s;
}

size_t rangs(const Panneau& p) { return std::max<size_t>(1, p.barres.size()); }
bool rappel(const Panneau& p) { return p.barres.size() > RANGS_SANS_RAPPEL; }

double hauteur_panneau(const Panneau& p) {
  return ECART_PANNEAU + H_TITRE_PANNEAU + H_LEGENDE + H_TETES +
         static_cast<double>(rangs(p)) * H_RANG + (rappel(p) ? H_TETES : 0) + H_AXE;
}

double longueur(const Barre& b) {
  double l = 0;
  for (double v : b.parts) l += std::max(0.0, v);
  return l;
}

// A scale of graduations at whole multiples of a step of 1, 2 or 5 times
// a power of ten, at least 1; its last graduation is at or past the
// longest bar.
struct Echelle {
  double pas = 1;
  int chiffre = 1;   // the step is chiffre followed by zeros zeros
  int zeros = 0;
  int graduations = 1;
  double fin() const { return pas * graduations; }
  std::string texte(int k) const {
    if (k == 0) return "0";
    // Thousands apart with narrow no-break spaces: "12 500".
    return par_milliers(std::to_string(static_cast<long long>(chiffre) * k) + std::string(zeros, '0'),
                        INSECABLE_FINE);
  }
};

Echelle echelle(double plus_long, int voulues) {
  if (!(plus_long > 0)) plus_long = 1;
  const double brut = plus_long / std::max(1, voulues);
  int zeros = std::max(0, static_cast<int>(std::floor(std::log10(brut))));
  double puissance = std::pow(10.0, zeros);
  Echelle e;
  e.chiffre = 10;
  for (int c : {1, 2, 5})
    if (c * puissance >= brut) {
      e.chiffre = c;
      break;
    }
  if (e.chiffre == 10) {
    e.chiffre = 1;
    ++zeros;
    puissance *= 10;
  }
  e.zeros = zeros;
  e.pas = e.chiffre * puissance;
  e.graduations = std::max(1, static_cast<int>(std::ceil(plus_long / e.pas - 1e-9)));
  return e;
}

// The finest scale whose figures, centred on their graduations, stay
// apart.
Echelle echelle_lisible(Plume& plume, double plus_long) {
  for (int voulues = 6;; --voulues) {
    const Echelle e = echelle(plus_long, voulues);
    double large = 0;
    for (int k = 0; k <= e.graduations; ++k)
      large = std::max(large, plume.largeur(e.texte(k), style(TEXTE_PETIT)));
    const double ecart = L_BARRES / e.graduations;
    if (ecart >= large + 6 || voulues == 1) return e;
  }
}

void rectangle(cairo_t* cr, double x, double y, double l, double h, Couleur c) {
  cairo_set_source_rgb(cr, c.r, c.g, c.b);
  cairo_rectangle(cr, x, y, l, h);
  cairo_fill(cr);
}

void ligne(cairo_t* cr, double x0, double y0, double x1, double y1, double gris, double epais) {
  cairo_set_source_rgb(cr, gris, gris, gris);
  cairo_set_line_width(cr, epais);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_stroke(cr);
}

// The figures of the scale on a line, each centred on its graduation in
// a box as wide as the step (the last one kept inside the chart).
void figures(Plume& plume, const Echelle& e, double y) {
  const double ecart = L_BARRES / e.graduations;
  for (int k = 0; k <= e.graduations; ++k) {
    const double gx = X_BARRES + k * ecart;
    const double gauche = std::min(gx - ecart / 2, LARGEUR_GRAPHIQUE - MARGE - ecart);
    plume.ecris(e.texte(k), {gauche, y, ecart},
                style(TEXTE_PETIT, false, Alignement::CENTRE, 0.3));
  }
}

double dessine_panneau(cairo_t* cr, Plume& plume, const Panneau& p, double y) {
  y += ECART_PANNEAU;
  plume.ecris(p.titre, {MARGE, y, LARGEUR_GRAPHIQUE - 2 * MARGE}, style(12, true));
  y += H_TITRE_PANNEAU;

  // The legend: a swatch and a name for each series, left to right.
  double x = MARGE;
  for (const Serie& s : p.series) {
    const double reste = LARGEUR_GRAPHIQUE - MARGE - x - 14;
    if (reste < 20) break;
    rectangle(cr, x, y + 2, 9, 9, s.couleur);
    const double l = std::min(reste, plume.largeur(s.nom, style(9)) + 1);
    plume.ecris(s.nom, {x + 13, y, l}, style(9));
    x += 13 + l + 16;
  }
  y += H_LEGENDE;

  double plus_long = 0;
  for (const Barre& b : p.barres) plus_long = std::max(plus_long, longueur(b));
  const Echelle e = echelle_lisible(plume, plus_long);
  const double par_unite = L_BARRES / e.fin();

  // Heads: the names' column, then the figures of the scale.
  plume.ecris(p.categories, {X_NOM, y, L_NOM}, style(TEXTE_PETIT, true, Alignement::GAUCHE, 0.3));
  y += H_TETES;
  if (p.barres.empty()) {
    plume.ecris(p.vide, {X_NOM, y + 1.5, L_NOM + L_BARRES},
                style(TEXTE_RANG, false, Alignement::GAUCHE, 0.4));
    return y + H_RANG + H_AXE;
  }
  figures(plume, e, y - H_TETES);
  const double ecart = L_BARRES / e.graduations;

  const double haut = y;
  const double bas = y + static_cast<double>(p.barres.size()) * H_RANG;
  // A light band under every other row, so that the eye follows a row
  // from its name to its figures.
  for (size_t i = 1; i < p.barres.size(); i += 2)
    rectangle(cr, MARGE, haut + static_cast<double>(i) * H_RANG,
              LARGEUR_GRAPHIQUE - 2 * MARGE, H_RANG, {0.955, 0.955, 0.955});
  for (int k = 1; k <= e.graduations; ++k)
    ligne(cr, X_BARRES + k * ecart, haut, X_BARRES + k * ecart, bas, 0.85, 0.5);

  for (const Barre& b : p.barres) {
    plume.ecris(b.cle, {X_CLE, y + 1.5, L_CLE}, style(TEXTE_RANG, false, Alignement::DROITE, 0.35));
    plume.ecris(b.etiquette, {X_NOM, y + 1.5, L_NOM}, style(TEXTE_RANG));
    double bx = X_BARRES;
    for (size_t k = 0; k < b.parts.size() && k < p.series.size(); ++k) {
      const double l = std::max(0.0, b.parts[k]) * par_unite;
      if (l > 0) rectangle(cr, bx, y + 2, l, H_RANG - 4, p.series[k].couleur);
      bx += l;
    }
    plume.ecris(b.valeur, {X_VALEUR, y + 1.5, L_VALEUR}, style(TEXTE_RANG));
    y += H_RANG;
  }

  // The axis at the foot of the bars, and what its scale counts.
  ligne(cr, X_BARRES, haut, X_BARRES, bas, 0.2, 0.8);
  ligne(cr, X_BARRES, bas, X_BARRES + L_BARRES, bas, 0.2, 0.8);
  if (rappel(p)) {
    figures(plume, e, y + 2);
    y += H_TETES;
  }
  plume.ecris(p.axe, {X_BARRES, y + 3, L_BARRES}, style(8, false, Alignement::CENTRE, 0.2));
  return y + H_AXE;
}

void dessine(cairo_t* cr, const Graphique& g, double hauteur) {
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_rectangle(cr, 0, 0, LARGEUR_GRAPHIQUE, hauteur);
  cairo_fill(cr);
  Plume plume(cr);
  double y = MARGE;
  plume.ecris(g.titre, {MARGE, y, LARGEUR_GRAPHIQUE - 2 * MARGE}, style(16, true));
  y += H_TITRE;
  plume.ecris(g.sous_titre, {MARGE, y, LARGEUR_GRAPHIQUE - 2 * MARGE},
              style(9, false, Alignement::GAUCHE, 0.35));
  y += H_SOUS_TITRE;
  for (const Panneau& p : g.panneaux) y = dessine_panneau(cr, plume, p, y);
}

void exige(cairo_status_t s) {
  if (s == CAIRO_STATUS_NO_MEMORY) throw std::bad_alloc();
  if (s != CAIRO_STATUS_SUCCESS) throw EchecDessin{cairo_status_to_string(s)};
}

// The bytes that cairo writes, kept in memory.
struct Octets {
  std::string texte;
  bool plein = false;
  static cairo_status_t recoit(void* moi, const unsigned char* octets, unsigned int n) {
    auto* o = static_cast<Octets*>(moi);
    try {
      o->texte.append(reinterpret_cast<const char*>(octets), n);
    } catch (const std::bad_alloc&) {
      o->plein = true;
      return CAIRO_STATUS_NO_MEMORY;
    }
    return CAIRO_STATUS_SUCCESS;
  }
};

// Draws on the surface (in points, after echelle), then finishes it.
void dessine_sur(cairo_surface_t* surface, const Graphique& g, double hauteur, double facteur) {
  exige(cairo_surface_status(surface));
  {
    const Contexte cr(cairo_create(surface));
    exige(cairo_status(cr.get()));
    cairo_scale(cr.get(), facteur, facteur);
    dessine(cr.get(), g, hauteur);
    exige(cairo_status(cr.get()));
  }
  cairo_surface_flush(surface);
  exige(cairo_surface_status(surface));
}

}  // namespace

double hauteur_graphique(const Graphique& g) {
  double h = MARGE + H_TITRE + H_SOUS_TITRE + MARGE;
  for (const Panneau& p : g.panneaux) h += hauteur_panneau(p);
  return h;
}

std::string dessine_graphique(const Graphique& g, FormatImage format) {
  const double hauteur = hauteur_graphique(g);
  Octets sortie;
  switch (format) {
    case FormatImage::PNG: {
      const Surface image(cairo_image_surface_create(
          CAIRO_FORMAT_RGB24, static_cast<int>(std::ceil(LARGEUR_GRAPHIQUE * PIXELS_PAR_POINT)),
          static_cast<int>(std::ceil(hauteur * PIXELS_PAR_POINT))));
      dessine_sur(image.get(), g, hauteur, PIXELS_PAR_POINT);
      const cairo_status_t s =
          cairo_surface_write_to_png_stream(image.get(), &Octets::recoit, &sortie);
      if (sortie.plein) throw std::bad_alloc();
      exige(s);
      break;
    }
    case FormatImage::SVG:
    case FormatImage::PDF: {
      const Surface vecteurs(
          format == FormatImage::SVG
              ? cairo_svg_surface_create_for_stream(&Octets::recoit, &sortie, LARGEUR_GRAPHIQUE,
                                                    hauteur)
              : cairo_pdf_surface_create_for_stream(&Octets::recoit, &sortie, LARGEUR_GRAPHIQUE,
                                                    hauteur));
      if (format == FormatImage::PDF) {
        cairo_pdf_surface_set_metadata(vecteurs.get(), CAIRO_PDF_METADATA_TITLE,
                                       texte_visible(g.titre).c_str());
        cairo_pdf_surface_set_metadata(vecteurs.get(), CAIRO_PDF_METADATA_CREATOR,
                                       "billetterie-donnees");
      }
      dessine_sur(vecteurs.get(), g, hauteur, 1);
      cairo_surface_finish(vecteurs.get());
      if (sortie.plein) throw std::bad_alloc();
      exige(cairo_surface_status(vecteurs.get()));
      break;
    }
  }
  return std::move(sortie.texte);
}

}  // namespace dessin
