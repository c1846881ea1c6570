// An A4 PDF document drawn with cairo: the caller draws each page on the
// context; cairo hands the bytes to a destination as it makes them (each
// page when it is shown, the fonts and the cross-reference at the end), so
// that a document of many pages is never held whole in memory.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <exception>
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

// Where the bytes of a document go, in order. recoit may throw: the
// document stops there and termine or page_suivante throws the same
// exception.
class Destination {
 public:
  virtual ~Destination() = default;
  virtual void recoit(const char* octets, size_t n) = 0;
};

class DocumentPdf {
 public:
  // titre: the document's title in its metadata (UTF-8). The destination
  // must outlive the document: cairo may still write while it is
  // destroyed.
  DocumentPdf(const std::string& titre, Destination& destination);
  DocumentPdf(const DocumentPdf&) = delete;
  DocumentPdf& operator=(const DocumentPdf&) = delete;

  // The context to draw the current page on.
  cairo_t* cr() const { return cr_.get(); }
  // Ends the current page, which goes to the destination; what is drawn
  // next goes on a new one.
  void page_suivante();
  // Ends the last page and the document, every byte given to the
  // destination. Throws what the destination threw, or EchecDessin when
  // cairo failed anywhere (the document is then no use); nothing more may
  // be drawn.
  void termine();

 private:
  static cairo_status_t recoit(void* moi, const unsigned char* octets, unsigned int n);
  void exige(cairo_status_t s) const;
  Destination& destination_;
  std::exception_ptr refus_;  // what the destination threw, kept until cairo returns
  Surface surface_;
  Contexte cr_;
};

}  // namespace dessin
