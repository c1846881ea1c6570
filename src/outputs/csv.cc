#include "outputs/csv.h"

#include <utility>

#include "base/inert_text.h"
#include "base/utf8.h"

namespace {

// The code point of the UTF-8 character at i and its length; a byte that
// starts no character counts as one U+FFFD.
std::pair<char32_t, size_t> caractere(std::string_view t, size_t i) {
  const std::optional<CaractereUtf8> c = caractere_utf8(t, i);
  if (!c) return {0xFFFD, 1};
  return {c->point, c->longueur};
}

// What a spreadsheet may drop or trim ahead of a formula's sign: blanks,
// controls (C0, DEL, C1) and the characters that show nothing (zero
// widths, direction marks, the byte-order mark).
bool invisible(char32_t c) {
  return c <= 0x20 || (c >= 0x7F && c <= 0xA0) || c == 0xAD || c == 0x1680 || c == 0x180E ||
         (c >= 0x2000 && c <= 0x200F) || (c >= 0x2028 && c <= 0x202F) ||
         (c >= 0x205F && c <= 0x206F) || c == 0x3000 || c == 0xFEFF;
}

// = + - @, and their full-width forms.
bool signe_de_formule(char32_t c) {
  return c == '=' || c == '+' || c == '-' || c == '@' || c == 0xFF1D || c == 0xFF0B ||
         c == 0xFF0D || c == 0xFF20;
}

// What a spreadsheet may take for the start of a formula: a tab or a CR
// first, or a formula's sign as the first character past the invisible
// ones.
bool debut_de_formule(std::string_view v) {
  if (!v.empty() && (v[0] == '\t' || v[0] == '\r')) return true;
  for (size_t i = 0; i < v.size();) {
    const auto [c, n] = caractere(v, i);
    if (!invisible(c)) return signe_de_formule(c);
    i += n;
  }
  return false;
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
  // Converted first: the defence looks at the characters as the
  // spreadsheet gets them.
  std::string valeur = utf8_valide(v) ? std::string(v) : conversion_.convertis(v);
  if (!format_.brut) {
    const bool formule = debut_de_formule(valeur);
    valeur = inerte(valeur, INERTE_CSV);
    if (formule) valeur.insert(0, 1, '\'');
  }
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
