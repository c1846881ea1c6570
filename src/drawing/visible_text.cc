/*
 * Delegates to inerte with the document mode, keeping no state.
 */
#include "drawing/visible_text.h"

#include "base/inert_text.h"

namespace dessin {

std::string texte_visible(std::string_view utf8) { return inerte(utf8, INERTE_DOCUMENT); }

}  // namespace dessin
