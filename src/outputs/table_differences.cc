#include "outputs/table_differences.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "base/inert_text.h"
#include "model/record_fields.h"
#include "model/table_memory.h"
#include "outputs/csv.h"
#include "outputs/text_table.h"

namespace {

std::string n(int64_t v) { return std::to_string(v); }

// A text field as the comparison shows it: between quotes, inert.
std::string texte_montre(const texte& t) {
  // Read as lister reads it (a text that is no UTF-8 in its default
  // character set), inert as on a terminal, and the tab in caret notation
  // too: one field, one line.
  static const VersUtf8 conversion(FormatCsv{}.encodage);
  std::string r = "\"";
  r += inerte(utf8_ou_converti(lecturetexte(t), conversion), {});
  r += '"';
  return r;
}

// A field as the comparison shows it. A list shows its significant
// numbers, "(vide)" when there are none; its count is shown through it.
std::string valeur(int i, const ChampDecrit& c, const char* r) {
  switch (c.sorte) {
    case Sorte::ENTIER:
    case Sorte::COMPTE:
      return n(entier_lu(r, c));
    case Sorte::TEXTE:
      return texte_montre(texte_lu(r, c));
    case Sorte::CARACTERE: {
      const unsigned char o = static_cast<unsigned char>(caractere_lu(r, c));
      if (o >= 0x21 && o < 0x7F) return std::string(1, static_cast<char>(o));
      std::string code = "#";
      code += n(o);
      return code;
    }
    case Sorte::LISTE: {
      std::string s;
      for (const int32_t v : liste_lue(r, i)) {
        if (!s.empty()) s += ' ';
        s += n(v);
      }
      return s.empty() ? "(vide)" : s;
    }
    case Sorte::REMPLISSAGE:
      break;
  }
  return "";
}

// The fields compared: all but the counts of lists and the fillers.
bool compare(const ChampDecrit& c) {
  return c.sorte != Sorte::COMPTE && c.sorte != Sorte::REMPLISSAGE;
}

}  // namespace

std::vector<std::string> differences(const Tables& avant, const Tables& apres) {
  std::vector<std::string> r;
  const auto ca = comptes_de(avant);
  const auto cb = comptes_de(apres);
  for (int i = 0; i < NB_TABLES; ++i) {
    const size_t taille = taille_enregistrement(i);
    const char* ta = debut_table(avant, i);
    const char* tb = debut_table(apres, i);
    const int32_t na = *ca[i], nb = *cb[i];
    for (int32_t k = 0; k < std::max(na, nb); ++k) {
      const std::string nom = std::string(table_decrite(i).enregistrement) + " " + n(k);
      if (k >= na) {
        r.push_back(nom + " : ajoute");
        continue;
      }
      if (k >= nb) {
        r.push_back(nom + " : retire");
        continue;
      }
      const char* a = ta + static_cast<size_t>(k) * taille;
      const char* b = tb + static_cast<size_t>(k) * taille;
      for (const ChampDecrit& c : champs_de(i)) {
        if (!compare(c)) continue;
        const std::string va = valeur(i, c, a), vb = valeur(i, c, b);
        if (va != vb) r.push_back(nom + " : " + c.nom + " " + va + " -> " + vb);
      }
    }
  }
  return r;
}
