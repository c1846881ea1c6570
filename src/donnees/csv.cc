/*
 * Builds CSV text in memory, field by field; debut_, set again by finligne, keeps a separator off
 * the start of a row.
 */
#include "donnees/csv.h"

#include "store/utf8.h"

namespace {

// What a spreadsheet takes for the start of a formula.
bool debut_de_formule(std::string_view v) {
  return !v.empty() && std::string_view("=+-@\t\r").find(v[0]) != std::string_view::npos;
}

}  // namespace

Csv::Csv(const FormatCsv& format, const VersUtf8& conversion)
    : format_(format), conversion_(conversion) {
  if (format_.marque_ordre) contenu_ = "\xEF\xBB\xBF";
}

void Csv::separe() {
  if (!debut_) contenu_ += format_.separateur;
  debut_ = false;
}

Csv& Csv::texte(std::string_view v) {
  separe();
  // Converted first, so that the formula and quoting tests see the bytes that are written.
  std::string valeur = utf8_valide(v) ? std::string(v) : conversion_.convertis(v);
  if (!format_.brut && debut_de_formule(valeur)) valeur.insert(0, 1, '\'');
  // The '\0' ends the set, which find_first_of reads as a C string. With ';' as separator and brut
  // off, =1;2 comes out as "'=1;2".
  const char speciaux[] = {format_.separateur, '"', '\r', '\n', '\0'};
  if (valeur.find_first_of(speciaux) == std::string::npos) {
    contenu_ += valeur;
    return *this;
  }
  contenu_ += '"';
  for (const char c : valeur) {
    if (c == '"') contenu_ += '"';
    contenu_ += c;
  }
  contenu_ += '"';
  return *this;
}

// Never takes the apostrophe: -5 stays -5, where texte("-5") gives '-5 unless brut is set.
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
