#include "drawing/pdf_document.h"

#include <cairo-pdf.h>

#include <new>
#include <utility>

namespace dessin {

namespace {

void exige(cairo_status_t s) {
  if (s == CAIRO_STATUS_NO_MEMORY) throw std::bad_alloc();
  if (s != CAIRO_STATUS_SUCCESS) throw EchecDessin{cairo_status_to_string(s)};
}

}  // namespace

cairo_status_t DocumentPdf::recoit(void* moi, const unsigned char* octets, unsigned int n) {
  auto* d = static_cast<DocumentPdf*>(moi);
  try {
    d->octets_.append(reinterpret_cast<const char*>(octets), n);
  } catch (const std::bad_alloc&) {
    d->plein_ = true;
    return CAIRO_STATUS_NO_MEMORY;
  }
  return CAIRO_STATUS_SUCCESS;
}

DocumentPdf::DocumentPdf(const std::string& titre)
    : surface_(cairo_pdf_surface_create_for_stream(&DocumentPdf::recoit, this, LARGEUR_A4,
                                                   HAUTEUR_A4)) {
  exige(cairo_surface_status(surface_.get()));
  cairo_pdf_surface_set_metadata(surface_.get(), CAIRO_PDF_METADATA_TITLE, titre.c_str());
  cairo_pdf_surface_set_metadata(surface_.get(), CAIRO_PDF_METADATA_CREATOR, "billetterie-donnees");
  cr_.reset(cairo_create(surface_.get()));
  exige(cairo_status(cr_.get()));
}

void DocumentPdf::page_suivante() {
  cairo_show_page(cr_.get());
  exige(cairo_status(cr_.get()));
}

std::string DocumentPdf::termine() {
  exige(cairo_status(cr_.get()));
  cr_.reset();
  cairo_surface_finish(surface_.get());
  if (plein_) throw std::bad_alloc();
  exige(cairo_surface_status(surface_.get()));
  return std::move(octets_);
}

}  // namespace dessin
