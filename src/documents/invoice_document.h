// An invoice drawn on A4 pages: the header (issuer, council, number,
// period, date of issue, "page k / n") on every page, the billed lines in
// aligned columns, as many pages as they need, then the total and the
// issuer's mentions on the last.
#pragma once

#include "documents/invoice_content.h"
#include "drawing/pdf_document.h"

// Draws c from the document's current page on; the last page stays open
// (the next invoice of a batch goes on a new page after page_suivante).
// Returns the number of pages drawn.
int dessine_facture(dessin::DocumentPdf& doc, const ContenuFacture& c);
