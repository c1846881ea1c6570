// Text drawn in a box with pango: the font set up once, each text wrapped
// at words inside the box's width, its last allowed line cut with an
// ellipsis, so that it never reaches into its neighbour's box. Every text
// goes through texte_visible first.
#pragma once

#include <cairo.h>

#include <string_view>

#include "drawing/handles.h"

namespace dessin {

// The one font family of the documents, embedded in each PDF
// (Debian: fonts-dejavu-core).
inline constexpr const char* FAMILLE = "DejaVu Sans";

enum class Alignement { GAUCHE, CENTRE, DROITE };

struct Style {
  double taille = 9;  // points
  bool gras = false;
  bool italique = false;
  double gris = 0;  // 0 black to 1 white
  Alignement alignement = Alignement::GAUCHE;
  int lignes = 1;  // at most this many lines; the last one ends with an ellipsis when cut
};

// A box: its top left corner and its width, in points.
struct Boite {
  double x;
  double y;
  double largeur;
};

// Writes on one cairo context; one pango layout, reused for every text.
class Plume {
 public:
  explicit Plume(cairo_t* cr);
  Plume(const Plume&) = delete;
  Plume& operator=(const Plume&) = delete;

  // Draws texte (UTF-8) in the box; returns the height it took.
  double ecris(std::string_view texte, Boite b, const Style& s);
  // The height that ecris would take, drawing nothing.
  double hauteur(std::string_view texte, double largeur, const Style& s);
  // The width of texte on one line, neither wrapped nor cut.
  double largeur(std::string_view texte, const Style& s);

 private:
  void prepare(std::string_view texte, double largeur, const Style& s);
  cairo_t* cr_;
  Mise mise_;
  Police police_;
};

// Gives back what pango, cairo and fontconfig keep for the whole process
// (font maps, caches), once no handle of theirs is left: at the end of a
// run that drew, so that a leak checker sees only real leaks.
void libere_caches();

// Calls libere_caches when it goes: declared first in a command that
// draws, it goes after every handle.
struct FinDessin {
  FinDessin() = default;
  FinDessin(const FinDessin&) = delete;
  FinDessin& operator=(const FinDessin&) = delete;
  ~FinDessin() { libere_caches(); }
};

}  // namespace dessin
