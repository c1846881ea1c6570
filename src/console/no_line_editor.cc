// Built without a line-editing library: lines are read as the terminal
// gives them.
#include "console/line_editor.h"

std::unique_ptr<EditeurLigne> ouvre_editeur() { return nullptr; }
