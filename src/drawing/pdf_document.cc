/*
 * Streams a PDF out of cairo into a Destination. cairo calls recoit with each run of bytes; an
 * exception thrown there is kept in refus_ and reported to cairo as a write error, and exige
 * rethrows it once cairo has returned. Drawing steps therefore end with a status check through
 * exige.
 */
#include "drawing/pdf_document.h"

#include <cairo-pdf.h>

#include <new>

namespace dessin {

// The destination's exception first: cairo's own status only says that a
// write failed.
void DocumentPdf::exige(cairo_status_t s) const {
  if (refus_) std::rethrow_exception(refus_);
  if (s == CAIRO_STATUS_NO_MEMORY) throw std::bad_alloc();
  if (s != CAIRO_STATUS_SUCCESS) throw EchecDessin{cairo_status_to_string(s)};
}

// Called from inside cairo: nothing may be thrown through it.
cairo_status_t DocumentPdf::recoit(void* moi, const unsigned char* octets, unsigned int n) {
  auto* d = static_cast<DocumentPdf*>(moi);
  // After a first refusal the destination gets no more bytes, and refus_ keeps that first
  // exception.
  if (d->refus_) return CAIRO_STATUS_WRITE_ERROR;
  try {
    d->destination_.recoit(reinterpret_cast<const char*>(octets), n);
  } catch (...) {
    d->refus_ = std::current_exception();
    return CAIRO_STATUS_WRITE_ERROR;
  }
  return CAIRO_STATUS_SUCCESS;
}

DocumentPdf::DocumentPdf(const std::string& titre, Destination& destination)
    : destination_(destination),
      surface_(cairo_pdf_surface_create_for_stream(&DocumentPdf::recoit, this, LARGEUR_A4,
                                                   HAUTEUR_A4)) {
  // cairo reports a failed creation through the object's status, not a null pointer.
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

void DocumentPdf::termine() {
  exige(cairo_status(cr_.get()));
  // From here cr() returns null, so page_suivante must not follow.
  cr_.reset();
  cairo_surface_finish(surface_.get());
  exige(cairo_surface_status(surface_.get()));
}

}  // namespace dessin
