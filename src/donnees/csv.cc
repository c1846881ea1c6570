#include "donnees/csv.h"

void Csv::separe() {
  if (!debut_) contenu_ += ',';
  debut_ = false;
}

Csv& Csv::texte(std::string_view v) {
  separe();
  if (v.find_first_of(",\"\r\n") == std::string_view::npos) {
    contenu_ += v;
    return *this;
  }
  contenu_ += '"';
  for (const char c : v) {
    if (c == '"') contenu_ += '"';
    contenu_ += c;
  }
  contenu_ += '"';
  return *this;
}

Csv& Csv::nombre(int64_t v) {
  separe();
  contenu_ += std::to_string(v);
  return *this;
}

void Csv::finligne() {
  contenu_ += "\r\n";
  debut_ = true;
}

void Csv::ligne(std::initializer_list<std::string_view> champs) {
  for (const std::string_view c : champs) texte(c);
  finligne();
}
