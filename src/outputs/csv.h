// Text in the CSV format of RFC 4180: fields separated by commas (or
// semicolons), each row ended by CR LF; a field that holds the separator,
// a double quote, CR or LF is put between double quotes, with its double
// quotes doubled. The text is always valid UTF-8.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "dataset/encoding.h"

struct FormatCsv {
  char separateur = ',';
  bool marque_ordre = false;  // a UTF-8 byte-order mark first, for spreadsheets
  // Texts as they are. Without it, a text is written behind one "'", so
  // that a spreadsheet shows it as text instead of running it as a
  // formula, when it starts with a tab or a CR, or when its first
  // character past the blanks, controls and invisible characters is one of
  // = + - @ or their full-width forms; and it is made inert (INERTE_CSV:
  // controls but tab, CR and LF in caret notation, ^@, ^[, M-^E).
  bool brut = false;
  // The character set of the texts that are not valid UTF-8.
  std::string encodage = "CP850";
};

class Csv {
 public:
  Csv(const FormatCsv& format, const VersUtf8& conversion);
  // A text: valid UTF-8 as it is, anything else converted from the
  // format's character set.
  Csv& texte(std::string_view v);
  Csv& nombre(int64_t v);
  Csv& vide() { return texte({}); }
  void finligne();
  // A whole row of plain names, such as the header.
  void ligne(std::initializer_list<std::string_view> champs);

  const std::string& contenu() const { return contenu_; }

 private:
  void separe();
  const FormatCsv& format_;
  const VersUtf8& conversion_;
  std::string contenu_;
  bool debut_ = true;
};
