/*
 * Turns each number into text first and then works on its characters, so the int64_t overloads
 * only convert and hand over to the string_view ones.
 */
#include "base/number_text.h"

namespace {

// n from 0 on with zeros in front up to chiffres digits; a negative n as
// it is.
std::string sur(int64_t n, size_t chiffres) {
  std::string s = std::to_string(n);
  if (n >= 0 && s.size() < chiffres) s.insert(0, chiffres - s.size(), '0');
  return s;
}

}  // namespace

std::string deux_chiffres(int64_t n) { return sur(n, 2); }
std::string quatre_chiffres(int64_t n) { return sur(n, 4); }

std::string par_milliers(std::string_view nombre, std::string_view separateur) {
  // The sign is set aside because it would count as a digit: "-500" would come out with a
  // separator after the '-'.
  const bool moins = !nombre.empty() && nombre[0] == '-';
  const std::string_view chiffres = moins ? nombre.substr(1) : nombre;
  std::string r;
  if (moins) r += '-';
  for (size_t i = 0; i < chiffres.size(); ++i) {
    // In "12500" the separator falls at i = 2, where 3 digits remain; i > 0 keeps "500" from
    // starting with one.
    if (i > 0 && (chiffres.size() - i) % 3 == 0) r += separateur;
    r += chiffres[i];
  }
  return r;
}

std::string par_milliers(int64_t n, std::string_view separateur) {
  return par_milliers(std::to_string(n), separateur);
}

std::string en_euros(std::string_view nombre, std::string_view separateur) {
  std::string r = par_milliers(nombre, separateur);
  r += INSECABLE;
  r += "\xE2\x82\xAC";  // U+20AC
  return r;
}

std::string en_euros(int64_t n, std::string_view separateur) {
  return en_euros(std::to_string(n), separateur);
}
