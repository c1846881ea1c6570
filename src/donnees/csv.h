// Text in the CSV format of RFC 4180: fields separated by commas, each row
// ended by CR LF; a field that holds a comma, a double quote, CR or LF is
// put between double quotes, with its double quotes doubled. Every other
// byte goes out as it is.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

class Csv {
 public:
  Csv& texte(std::string_view v);
  Csv& nombre(int64_t v);
  Csv& vide() { return texte({}); }
  void finligne();
  // A whole row of plain names, such as the header.
  void ligne(std::initializer_list<std::string_view> champs);

  const std::string& contenu() const { return contenu_; }

 private:
  void separe();
  std::string contenu_;
  bool debut_ = true;
};
