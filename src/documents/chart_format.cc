/*
 * Maps a file name's extension, lower-cased in ASCII, to a chart format, or to nothing.
 */
#include "documents/chart_format.h"

std::optional<FormatGraphique> format_du_nom(const std::string& nom) {
  const size_t point = nom.rfind('.');
  const size_t barre = nom.rfind('/');
  // A dot before the last slash belongs to a directory: "a.b/plot" has no extension.
  if (point == std::string::npos || (barre != std::string::npos && point < barre) ||
      point == 0 || point == barre + 1)
    return std::nullopt;
  std::string ext = nom.substr(point + 1);
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  if (ext == "png") return FormatGraphique::PNG;
  if (ext == "svg") return FormatGraphique::SVG;
  if (ext == "pdf") return FormatGraphique::PDF;
  return std::nullopt;
}
