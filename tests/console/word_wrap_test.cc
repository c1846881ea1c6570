#include "console/word_wrap.h"

#include <gtest/gtest.h>

TEST(WordWrap, BreaksAtTheLastBlankThatFits) {
  const struct {
    const char* texte;
    size_t largeur;
    const char* attendu;
  } cas[] = {
      {"Reprendre ce travail ? (o/n)", 0, "Reprendre ce travail ? (o/n)"},
      {"Reprendre ce travail ? (o/n)", 80, "Reprendre ce travail ? (o/n)"},
      // A line exactly as wide as the terminal stays one line.
      {"Reprendre ce travail ? (o/n)", 28, "Reprendre ce travail ? (o/n)"},
      {"Reprendre ce travail ? (o/n)", 27, "Reprendre ce travail ?\n(o/n)"},
      {"Reprendre ce travail ? (o/n)", 10, "Reprendre\nce travail\n? (o/n)"},
      // A word longer than a line is left whole, on a line of its own.
      {"vu /un/chemin/bien/trop/long ici", 8, "vu\n/un/chemin/bien/trop/long\nici"},
      // A line end in the text starts the count again.
      {"aa bb\ncc dd ee", 5, "aa bb\ncc dd\nee"},
      // Blanks inside a line are kept; only the one at a break goes.
      {"a  b", 3, "a \nb"},
      // Accented letters are one column each, however many bytes.
      {"\xc3\xa9t\xc3\xa9 \xc3\xa9t\xc3\xa9", 7, "\xc3\xa9t\xc3\xa9 \xc3\xa9t\xc3\xa9"},
      {"\xc3\xa9t\xc3\xa9 \xc3\xa9t\xc3\xa9", 6, "\xc3\xa9t\xc3\xa9\n\xc3\xa9t\xc3\xa9"},
      {"", 10, ""},
  };
  for (const auto& c : cas)
    EXPECT_EQ(coupe_aux_mots(c.texte, c.largeur), c.attendu) << c.texte << " at " << c.largeur;
}
