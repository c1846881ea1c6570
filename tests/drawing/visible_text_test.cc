// What the drawing makes of a text before pango lays it out: every
// control character visible, never raw; valid UTF-8 whatever came in.
#include <gtest/gtest.h>

#include "base/utf8.h"
#include "drawing/visible_text.h"

TEST(VisibleText, ControlCharactersInCaretNotationAndValidUtf8) {
  const struct {
    std::string entree;
    std::string attendu;
  } cas[] = {
      {"Th\xC3\xA9\xC3\xA2tre", "Th\xC3\xA9\xC3\xA2tre"},
      {"a\x1b[31mb", "a^[[31mb"},
      {std::string("\0\t\r\n\x7f", 5), "^@^I^M^J^?"},
      {"x\xC2\x85y", "xM-^Ey"},                        // NEL, a C1 control
      {"l\xE2\x80\xA8m", "l\xEF\xBF\xBDm"},            // the line separator
      {"caf\xE9 \xC3", "caf\xEF\xBF\xBD \xEF\xBF\xBD"},  // no UTF-8
  };
  for (const auto& c : cas) {
    const std::string v = dessin::texte_visible(c.entree);
    EXPECT_EQ(v, c.attendu) << c.entree;
    EXPECT_TRUE(utf8_valide(v));
  }
}
