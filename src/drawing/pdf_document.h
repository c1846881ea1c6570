// An A4 PDF document drawn with cairo into memory: the caller draws each
// page on the context, then takes the bytes and writes them where it
// wants (through the store's seam, for the companion).
#pragma once

#include <cairo.h>

#include <string>

#include "drawing/handles.h"

namespace dessin {

// A4 in points.
inline constexpr double LARGEUR_A4 = 595.2756;
inline constexpr double HAUTEUR_A4 = 841.8898;

// What went wrong in cairo, as its own words say it.
struct EchecDessin {
  std::string message;
};

class DocumentPdf {
 public:
  // titre: the document's title in its metadata (UTF-8).
  explicit DocumentPdf(const std::string& titre);
  DocumentPdf(const DocumentPdf&) = delete;
  DocumentPdf& operator=(const DocumentPdf&) = delete;

  // The context to draw the current page on.
  cairo_t* cr() const { return cr_.get(); }
  // Ends the current page; what is drawn next goes on a new one.
  void page_suivante();
  // Ends the last page and the document; the PDF's bytes. Throws
  // EchecDessin when cairo failed anywhere (the document is then no use);
  // nothing more may be drawn.
  std::string termine();

 private:
  static cairo_status_t recoit(void* moi, const unsigned char* octets, unsigned int n);
  std::string octets_;
  bool plein_ = false;  // memory ran out while cairo wrote
  Surface surface_;
  Contexte cr_;
};

}  // namespace dessin
