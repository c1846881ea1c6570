// Rows of fields laid out for a reader: columns aligned by the width that
// a terminal gives each character, each line cut with an ellipsis to the
// terminal's width; or as TSV for a script.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "dataset/encoding.h"

// Where the text goes.
struct Presentation {
  bool terminal = false;  // texts made inert (INERTE_TERMINAL): ESC as ^[
  size_t largeur = 0;     // the lines cut to this many columns; 0: whole
  bool tsv = false;       // fields separated by tabs, no alignment, no cut
};

// The presentation of standard output: on a terminal, its width (from the
// terminal, else COLUMNS, else 80); tsv as asked.
Presentation presentation_stdout(bool tsv);

// A text as UTF-8: as it is when valid, else converted from the
// character set of conv.
std::string utf8_ou_converti(std::string_view texte, const VersUtf8& conv);

// A stored text as UTF-8: as it is when valid, else converted from the
// character set of conv; then, on a terminal, made inert
// (INERTE_TERMINAL).
std::string texte_montre(std::string_view stocke, const VersUtf8& conv, const Presentation& p);

// A line cut to largeur columns: whole when it fits (or largeur is 0),
// else its start and "…" in the last column.
std::string coupe(std::string_view ligne, size_t largeur);

struct Colonne {
  std::string titre;
  bool nombre = false;  // aligned to the right
};

// The header, then one line per row, each row holding one field per
// column; a row of one field alone (with several columns) is a free line,
// such as a bar, written as it is (cut to the width) and not measured. Aligned columns are two spaces apart, the last one unpadded; a
// TSV field has its backslashes, tabs, CRs and LFs written \\ \t \r \n.
void ecris_tableau(const std::vector<Colonne>& colonnes,
                   const std::vector<std::vector<std::string>>& lignes, const Presentation& p,
                   std::ostream& out);
