// cairo and pango objects owned by one handle each: released when the
// handle goes, on every path.
#pragma once

#include <cairo.h>
#include <glib-object.h>
#include <pango/pango.h>

#include <memory>

namespace dessin {

struct LibereSurface {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct LibereContexte {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};
struct LibereObjet {
  void operator()(void* o) const { g_object_unref(o); }
};
struct LiberePolice {
  void operator()(PangoFontDescription* p) const { pango_font_description_free(p); }
};

using Surface = std::unique_ptr<cairo_surface_t, LibereSurface>;
using Contexte = std::unique_ptr<cairo_t, LibereContexte>;
using Mise = std::unique_ptr<PangoLayout, LibereObjet>;
using Police = std::unique_ptr<PangoFontDescription, LiberePolice>;

}  // namespace dessin
