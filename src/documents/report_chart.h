// rapport occupation|ventes --image: the report's figures drawn as a chart
// of horizontal bars (PNG, SVG or PDF), written as every output file is.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "documents/chart_format.h"
#include "outputs/reports.h"

// Draws the chart into memory, writes it to fichier (temporary, flushed,
// renamed), then one line on out. Throws EchecDonnees naming the file;
// built without cairo and pango, STATUT_SANS_DOCUMENTS with one line on
// what to install.
// The names are drawn in UTF-8 (conv: the character set of those that are
// not), their control characters shown by the drawing.
void graphique_occupation(const Occupation& o, const VersUtf8& conv, const std::string& fichier,
                          FormatGraphique f, std::ostream& out);
void graphique_ventes(const Ventes& v, std::optional<int32_t> annee, const VersUtf8& conv,
                      const std::string& fichier, FormatGraphique f, std::ostream& out);
