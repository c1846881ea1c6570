// A text from the data or from the operator made inert before it is shown
// anywhere: on a terminal, in a message, a CSV cell, a document or a chart.
// Nothing in it can move a cursor, set a title, make a terminal answer,
// turn the direction of what follows, break a line where none is meant, or
// pile marks up over its neighbours.
#pragma once

#include <string>
#include <string_view>

struct OptionsInerte {
  // A tab as it is; otherwise ^I.
  bool garde_tabulation = false;
  // CR and LF as they are; otherwise ^M and ^J.
  bool garde_fins_de_ligne = false;
  // The direction controls (U+061C, U+200E, U+200F, U+202A to U+202E,
  // U+2066 to U+2069) shown by their code point, as <U+202E>; otherwise
  // dropped.
  bool marque_direction = true;
  // A byte that begins no valid UTF-8 character becomes U+FFFD, so that
  // the text is valid UTF-8; otherwise it stays as it is.
  bool remplace_non_utf8 = false;
  // Combining marks and other characters of no width kept after one base
  // character; those past it are dropped.
  int marques_jointes = 4;
};

// The text inert: a C0 control in caret notation as cat -v shows it (^@ to
// ^_, ESC ^[), DEL as ^?, a C1 control (U+0080 to U+009F, or a byte 0x80 to
// 0x9F outside any UTF-8 character) as M-^@ to M-^_; the line and paragraph
// separators U+2028 and U+2029 as <U+2028> and <U+2029>; the rest as the
// options say. Every other character stays. The signs are plain ASCII,
// which every font has.
std::string inerte(std::string_view texte, const OptionsInerte& options);

// A terminal and a message: the tab kept; bytes that are no UTF-8 kept,
// for a terminal in another character set.
inline constexpr OptionsInerte INERTE_TERMINAL{.garde_tabulation = true};
// A document or a chart: valid UTF-8, no control, no line break.
inline constexpr OptionsInerte INERTE_DOCUMENT{.remplace_non_utf8 = true};
// A CSV cell: valid UTF-8; the tab, CR and LF kept, within the cell's
// quotes.
inline constexpr OptionsInerte INERTE_CSV{
    .garde_tabulation = true, .garde_fins_de_ligne = true, .remplace_non_utf8 = true};
