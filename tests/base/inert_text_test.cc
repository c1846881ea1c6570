// A text made inert: nothing in it reaches a terminal, a message, a CSV
// cell or a document as a control; ordinary text as it is.
#include "base/inert_text.h"

#include <gtest/gtest.h>

#include "base/utf8.h"

using namespace std::string_literals;

namespace {

const OptionsInerte SANS_DIRECTION{.garde_tabulation = true, .marque_direction = false};

}  // namespace

TEST(InertText, ControlsInCaretNotationMarksByCodePointOrdinaryTextAsItIs) {
  const OptionsInerte& T = INERTE_TERMINAL;
  const OptionsInerte& D = INERTE_DOCUMENT;
  const OptionsInerte& C = INERTE_CSV;
  const struct {
    std::string texte;
    const OptionsInerte& options;
    std::string vu;
  } cas[] = {
      // Ordinary text, whatever its length in bytes, in every use.
      {"Tosca, \"l'op\xc3\xa9ra\"", T, "Tosca, \"l'op\xc3\xa9ra\""},
      {"\xc3\xa9t\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xad \xc2\xa0", T,
       "\xc3\xa9t\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xad \xc2\xa0"},
      {"Th\xC3\xA9\xC3\xA2tre", D, "Th\xC3\xA9\xC3\xA2tre"},
      {"Th\xC3\xA9\xC3\xA2tre", C, "Th\xC3\xA9\xC3\xA2tre"},
      // C0 controls and DEL, as cat -v shows them.
      {"a\0b"s, T, "a^@b"},
      {"\x1b[2J\x1b]0;t\x07", T, "^[[2J^[]0;t^G"},
      {"\x01\x1f\n\r", T, "^A^_^J^M"},
      {"\x7f", T, "^?"},
      {"a\x1b[31mb", D, "a^[[31mb"},
      // The tab, CR and LF: kept or not.
      {"\t", T, "\t"},  // a tab moves nothing but the cursor along the line
      {"\0\t\r\n\x7f"s, D, "^@^I^M^J^?"},
      {" \t\x01\n-\r", C, " \t^A\n-\r"},
      {"a\tb", {}, "a^Ib"},
      // C1 controls: U+009B in UTF-8, and a lone byte 0x9B, wherever.
      {"\xc2\x9b" "6n", T, "M-^[6n"},
      {"\x9b" "6n", T, "M-^[6n"},
      {"\xc2\x80", T, "M-^@"},
      {"x\xC2\x85y", D, "xM-^Ey"},  // NEL
      {"\x9b", D, "M-^["},
      {"\x7f\xc2\x85", C, "^?M-^E"},
      // Bytes that are no UTF-8: kept for a terminal, U+FFFD for a
      // document; a character cut short is no character.
      {"\xe9t\xe9", T, "\xe9t\xe9"},
      {"\xe2\x82", T, "\xe2M-^B"},
      {"caf\xE9 \xC3", D, "caf\xEF\xBF\xBD \xEF\xBF\xBD"},
      {"\xed\xa0\xa0", D, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate
      {"\xed\xa0\x80", T, "\xed\xa0M-^@"},  // its last byte a C1 control outside it
      // The line and paragraph separators, which a layout breaks at.
      {"l\xE2\x80\xA8m\xE2\x80\xA9", D, "l<U+2028>m<U+2029>"},
      {"l\xE2\x80\xA8m", T, "l<U+2028>m"},
      // Direction controls: marked, or dropped.
      {"abc\xE2\x80\xAE" "fdp.exe", T, "abc<U+202E>fdp.exe"},
      {"\xE2\x81\xA6x\xE2\x81\xA9\xE2\x80\x8E\xE2\x80\x8F\xD8\x9C\xE2\x80\xAA", D,
       "<U+2066>x<U+2069><U+200E><U+200F><U+061C><U+202A>"},
      {"abc\xE2\x80\xAE" "fdp\xE2\x81\xA6.exe", SANS_DIRECTION, "abcfdp.exe"},
      // Combining marks: four kept on each base character, the rest dropped.
      {"e\xCC\x81\xCC\x82\xCC\x83\xCC\x84\xCC\x85\xCC\x86" "a\xCC\x81", T,
       "e\xCC\x81\xCC\x82\xCC\x83\xCC\x84" "a\xCC\x81"},
      {"E\xCC\x81vry", D, "E\xCC\x81vry"},
      {"\xCC\x81\xCC\x81\xCC\x81\xCC\x81\xCC\x81", C, "\xCC\x81\xCC\x81\xCC\x81\xCC\x81"},
      {"\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7", T,
       "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7"},  // joined emoji
  };
  for (const auto& c : cas) {
    const std::string vu = inerte(c.texte, c.options);
    EXPECT_EQ(vu, c.vu) << c.texte;
    if (c.options.remplace_non_utf8) {
      EXPECT_TRUE(utf8_valide(vu)) << c.texte;
    }
  }
}
