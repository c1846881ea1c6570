// The formats of a report's chart, told by the name of its file.
#pragma once

#include <optional>
#include <string>

enum class FormatGraphique { PNG, SVG, PDF };

// The format that the file's name gives by its extension (.png, .svg or
// .pdf, in either case); none for another name, or for a name that is
// only an extension.
std::optional<FormatGraphique> format_du_nom(const std::string& fichier);
