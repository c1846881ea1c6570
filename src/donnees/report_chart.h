// rapport occupation|ventes --image: the report's figures drawn as a chart
// of horizontal bars (PNG, SVG or PDF), written as every output file is.
#pragma once

#include <optional>
#include <ostream>

#include "donnees/arguments.h"
#include "donnees/reports.h"

// Draws the chart into memory, writes it to d.fichier_image (temporary,
// flushed, renamed), then one line on out. Throws EchecDonnees naming the
// file; built without cairo and pango, STATUT_SANS_DOCUMENTS
// (donnees/invoices.h) with one line on what to install.
void graphique_occupation(const Occupation& o, const Demande& d, std::ostream& out);
void graphique_ventes(const Ventes& v, std::optional<int32_t> annee, const Demande& d,
                      std::ostream& out);
