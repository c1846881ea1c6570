#include "console/control_chars.h"

#include <gtest/gtest.h>

TEST(VisibleControls, ControlCharactersInCaretNotationEverythingElseAsItIs) {
  const struct {
    std::string texte;
    std::string vu;
  } cas[] = {
      {"Tosca", "Tosca"},
      {std::string("a\0b", 3), "a^@b"},
      {"\x1b[2J\x1b]0;t\x07", "^[[2J^[]0;t^G"},
      {"\x01\x1f\n\r", "^A^_^J^M"},
      {"\t", "\t"},  // a tab moves nothing but the cursor along the line
      {"\x7f", "^?"},
      // C1 controls: U+009B in UTF-8, and a lone byte 0x9B.
      {"\xc2\x9b""6n", "M-^[6n"},
      {"\x9b""6n", "M-^[6n"},
      {"\xc2\x80", "M-^@"},
      // Letters stay, whatever their length; a lone byte above 0x9F too.
      {"\xc3\xa9t\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xad \xc2\xa0", "\xc3\xa9t\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xad \xc2\xa0"},
      {"\xe9t\xe9", "\xe9t\xe9"},
      // A character cut short: its bytes are no character.
      {"\xe2\x82", "\xe2M-^B"},
  };
  for (const auto& c : cas) EXPECT_EQ(visible(c.texte), c.vu) << c.texte;
}
