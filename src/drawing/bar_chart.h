// A chart of horizontal bars drawn with cairo and pango into memory, as
// PNG, SVG or PDF bytes: a title, then panels one under the other, each
// with its own title, legend, value scale and one bar per row, the bar
// made of stacked parts. The height grows with the number of rows, so
// that every label keeps a line of its own; the width is fixed. Names are
// cut with an ellipsis in their column, values have a column of their own
// at the right: no text ever runs into another.
#pragma once

#include <string>
#include <vector>

namespace dessin {

enum class FormatImage { PNG, SVG, PDF };

struct Couleur {
  double r, g, b;
};

// One kind of part of the bars of a panel, in the legend.
struct Serie {
  std::string nom;
  Couleur couleur;
};

struct Barre {
  std::string cle;        // a short key in a narrow column (a number), or ""
  std::string etiquette;  // the name, cut with an ellipsis when too long
  // The length of each part, one per series, drawn end to end from the
  // axis; a part below zero is drawn as nothing.
  std::vector<double> parts;
  std::string valeur;  // the figures, right of the bars
};

struct Panneau {
  std::string titre;
  std::string axe;           // what the scale counts ("places", "recette en euros")
  std::string categories;    // the head of the names' column ("spectacle")
  std::vector<Serie> series;
  std::vector<Barre> barres;
  std::string vide;          // said in place of the bars when there are none
};

struct Graphique {
  std::string titre;
  std::string sous_titre;
  std::vector<Panneau> panneaux;
};

// The width of every chart, in points; a PNG has PIXELS_PAR_POINT pixels
// to the point.
inline constexpr double LARGEUR_GRAPHIQUE = 680;
inline constexpr double PIXELS_PAR_POINT = 1.5;

// The height that the chart takes, in points.
double hauteur_graphique(const Graphique& g);

// The chart in that format. Throws EchecDessin (drawing/pdf_document.h)
// when cairo fails, std::bad_alloc when memory runs out.
std::string dessine_graphique(const Graphique& g, FormatImage format);

}  // namespace dessin
