#include "drawing/text_box.h"

#include <pango/pangocairo.h>

#include <new>
#include <string>

#include "drawing/visible_text.h"

namespace dessin {

Plume::Plume(cairo_t* cr)
    : cr_(cr),
      mise_(pango_cairo_create_layout(cr)),
      police_(pango_font_description_new()) {
  if (!mise_ || !police_) throw std::bad_alloc();
  pango_font_description_set_family(police_.get(), FAMILLE);
  pango_layout_set_wrap(mise_.get(), PANGO_WRAP_WORD_CHAR);
  pango_layout_set_ellipsize(mise_.get(), PANGO_ELLIPSIZE_END);
}

void Plume::prepare(std::string_view texte, double largeur, const Style& s) {
  // The size in the page's own units (points), whatever pango takes for
  // the resolution of the surface.
  pango_font_description_set_absolute_size(police_.get(), s.taille * PANGO_SCALE);
  pango_font_description_set_weight(police_.get(),
                                    s.gras ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(police_.get(),
                                   s.italique ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  // The layout takes a copy of the description, so this must follow the three setters above.
  pango_layout_set_font_description(mise_.get(), police_.get());
  // pango counts in 1024ths: 100 points become 102400.
  pango_layout_set_width(mise_.get(), pango_units_from_double(largeur));
  // A negative height: at most that many lines, the last one ellipsized.
  pango_layout_set_height(mise_.get(), -(s.lignes < 1 ? 1 : s.lignes));
  pango_layout_set_alignment(mise_.get(), s.alignement == Alignement::DROITE ? PANGO_ALIGN_RIGHT
                                          : s.alignement == Alignement::CENTRE
                                              ? PANGO_ALIGN_CENTER
                                              : PANGO_ALIGN_LEFT);
  const std::string visible = texte_visible(texte);
  pango_layout_set_text(mise_.get(), visible.data(), static_cast<int>(visible.size()));
}

double Plume::hauteur(std::string_view texte, double largeur, const Style& s) {
  prepare(texte, largeur, s);
  int l = 0;
  int h = 0;
  pango_layout_get_size(mise_.get(), &l, &h);
  return pango_units_to_double(h);
}

double Plume::largeur(std::string_view texte, const Style& s) {
  prepare(texte, 0, s);
  // Replaces the 0 that prepare has just set. One line is certain because texte_visible leaves no
  // character that pango would break at.
  pango_layout_set_width(mise_.get(), -1);  // no width: one line, whole
  int l = 0;
  int h = 0;
  pango_layout_get_size(mise_.get(), &l, &h);
  return pango_units_to_double(l);
}

double Plume::ecris(std::string_view texte, Boite b, const Style& s) {
  prepare(texte, b.largeur, s);
  // The caller gets its colour back at the restore, but the path is not part of the saved state:
  // the current point stays moved.
  cairo_save(cr_);
  cairo_set_source_rgb(cr_, s.gris, s.gris, s.gris);
  cairo_move_to(cr_, b.x, b.y);
  pango_cairo_show_layout(cr_, mise_.get());
  cairo_restore(cr_);
  int l = 0;
  int h = 0;
  pango_layout_get_size(mise_.get(), &l, &h);
  return pango_units_to_double(h);
}

// Only the font map is given back. Resetting cairo's static data and
// fontconfig (cairo_debug_reset_static_data, FcFini) at the end of a run
// aborted about one run in a hundred: pango may still hold a font on the
// thread that loads its font map, and cairo asserts that none is left.
void libere_caches() { pango_cairo_font_map_set_default(nullptr); }

}  // namespace dessin

// What fontconfig keeps for the whole process, never given back now that
// FcFini is not called, is no leak of ours: the leak checker of a build
// with AddressSanitizer is told so.
#if defined(__SANITIZE_ADDRESS__)
#define BILLETTERIE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BILLETTERIE_ASAN 1
#endif
#endif
#ifdef BILLETTERIE_ASAN
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
// Silently: a run's standard error is the program's own.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif
