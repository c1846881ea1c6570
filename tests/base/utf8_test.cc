// Cuts that never split a UTF-8 character, the validity of UTF-8, and the
// marks around a prompt's escape sequences.
#include <gtest/gtest.h>

#include "console/line_editor.h"
#include "base/utf8.h"
#include "model/records.h"
#include "support/program.h"

TEST(Utf8, ACutDropsTheCharacterItWouldSplit) {
  const std::string e = "\xC3\xA9";              // e acute, 2 bytes
  const std::string euro = "\xE2\x82\xAC";       // 3 bytes
  const std::string sourire = "\xF0\x9F\x98\x80";  // 4 bytes
  const struct {
    std::string texte;
    size_t limite;
    size_t coupe;
  } cas[] = {
      {"abc", 5, 3},
      {"abcdef", 3, 3},
      {"ab" + e, 3, 2},
      {"ab" + e, 4, 4},
      {"ab" + e + "c", 4, 4},
      {"a" + euro, 2, 1},
      {"a" + euro, 3, 1},
      {"a" + euro + "b", 4, 4},
      {"a" + sourire, 4, 1},
      {sourire + "z", 4, 4},
      {e, 1, 0},
      // No UTF-8: cut where the cut falls.
      {"ab\xE9" "cd", 3, 3},
      {"a\x80\x80\x80\x80", 3, 3},
      {"\xC3\xC3\xA9", 2, 1},
  };
  for (const auto& c : cas)
    EXPECT_EQ(coupure_utf8(c.texte, c.limite), c.coupe) << c.texte << " " << c.limite;
}

TEST(Utf8, Validity) {
  const std::vector<std::string> valides = {
      "", "abc", "\xC3\xA9t\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xF4\x8F\xBF\xBF",
      std::string("a\0b", 3)};
  for (const std::string& v : valides) EXPECT_TRUE(utf8_valide(v)) << v;
  // cp850 or Latin-1, stray and missing continuation bytes, overlong forms,
  // a surrogate, beyond U+10FFFF.
  for (const char* v : {"\xE9t\xE9", "\x80", "\xC3", "\xC3\xA9\xA9", "\xC0\xAF", "\xE0\x80\xAF",
                        "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xF5\x80\x80\x80"})
    EXPECT_FALSE(utf8_valide(v)) << v;
}

TEST(Utf8, ATextFieldKeepsWholeCharacters) {
  texte champ{};
  ecriretexte(champ, std::string(254, 'x') + "\xC3\xA9");
  EXPECT_EQ(lecturetexte(champ), std::string(254, 'x'));
  ecriretexte(champ, std::string(253, 'x') + "\xC3\xA9z");
  EXPECT_EQ(lecturetexte(champ), std::string(253, 'x') + "\xC3\xA9");
}

TEST(Utf8, APipedLineIsCutBeforeTheCharacterThatCrossesByte255) {
  DossierTemporaire d;
  const std::string nom = std::string(254, 'n') + "\xC3\xA9" "suite";
  const Execution r =
      lance("12\n" + nom + "\nL\n1\n2\n3\n\n22\n0\n\n0\n\n", d.chemin());
  EXPECT_EQ(r.statut, 0);
  EXPECT_NE(r.ecrit.find("a pour nom " + std::string(254, 'n') + ", a pour lieu L"),
            std::string::npos);
  EXPECT_EQ(r.ecrit.find(std::string(254, 'n') + "\xC3"), std::string::npos);
}

TEST(Utf8, APromptsEscapeSequencesTakeNoRoom) {
  const std::string m(1, NON_IMPRIME);
  EXPECT_EQ(invite_marquee("numero ? "), "numero ? ");
  EXPECT_EQ(invite_marquee("\x1b[91mnom\x1b[37m ? "),
            m + "\x1b[91m" + m + "nom" + m + "\x1b[37m" + m + " ? ");
  EXPECT_EQ(invite_marquee("a" + m + "b\x1b"), "ab" + m + "\x1b" + m);
}

TEST(Utf8, ACharacterIsDecodedOnlyWhenWhole) {
  const struct {
    std::string_view texte;
    size_t i;
    char32_t point;  // 0: no character starts there
    size_t longueur;
  } cas[] = {
      {"a", 0, U'a', 1},
      {"\xC3\xA9t\xC3\xA9", 3, U'\u00e9', 2},
      {"\xE2\x82\xAC", 0, U'\u20ac', 3},
      {"\xF0\x9F\x8E\xAD", 0, U'\U0001F3AD', 4},
      {"\xE2\x82\xAC", 1, 0, 0},  // a continuation byte
      {"\xE2\x82", 0, 0, 0},      // cut short at the end
      {"\xE2\x41\xAC", 0, 0, 0},  // a continuation byte missing
      {"\xC0\xAF", 0, 0, 0},      // a byte that leads no character
      {"\xFF", 0, 0, 0},
  };
  for (const auto& c : cas) {
    const std::optional<CaractereUtf8> r = caractere_utf8(c.texte, c.i);
    EXPECT_EQ(r.has_value(), c.longueur != 0) << c.texte << " at " << c.i;
    if (r && c.longueur != 0) {
      EXPECT_EQ(r->point, c.point) << c.texte;
      EXPECT_EQ(r->longueur, c.longueur) << c.texte;
    }
  }
}
