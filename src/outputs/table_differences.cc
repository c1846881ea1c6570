#include "outputs/table_differences.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "model/table_memory.h"

namespace {

std::string n(int64_t v) { return std::to_string(v); }

// A text field as the comparison shows it: between quotes, each control
// character in caret notation.
std::string texte_montre(const texte& t) {
  std::string r = "\"";
  for (const char c : lecturetexte(t)) {
    const unsigned char o = static_cast<unsigned char>(c);
    if (o < 0x20 || o == 0x7F) {
      r += '^';
      r += static_cast<char>(o ^ 0x40);
    } else {
      r += c;
    }
  }
  return r + "\"";
}

enum class Genre { ENTIER, TEXTE, CARACTERE, LISTE };
struct Champ {
  const char* nom;
  size_t position;
  Genre genre;
};

const std::vector<Champ>& champs(int i) {
  static const std::vector<Champ> c[NB_TABLES] = {
      {{"nom", offsetof(spectacle, nom), Genre::TEXTE},
       {"lieu", offsetof(spectacle, lieu), Genre::TEXTE},
       {"jour", offsetof(spectacle, jour), Genre::ENTIER},
       {"mois", offsetof(spectacle, mois), Genre::ENTIER},
       {"annee", offsetof(spectacle, annee), Genre::ENTIER},
       {"prixa", offsetof(spectacle, prixa), Genre::ENTIER},
       {"prixb", offsetof(spectacle, prixb), Genre::ENTIER},
       {"prixc", offsetof(spectacle, prixc), Genre::ENTIER},
       {"restea", offsetof(spectacle, restea), Genre::ENTIER},
       {"totala", offsetof(spectacle, totala), Genre::ENTIER},
       {"resteb", offsetof(spectacle, resteb), Genre::ENTIER},
       {"totalb", offsetof(spectacle, totalb), Genre::ENTIER},
       {"restec", offsetof(spectacle, restec), Genre::ENTIER},
       {"totalc", offsetof(spectacle, totalc), Genre::ENTIER}},
      {{"nom", offsetof(comite, nom), Genre::TEXTE},
       {"adresse", offsetof(comite, adresse), Genre::TEXTE},
       {"ville", offsetof(comite, ville), Genre::TEXTE},
       {"code", offsetof(comite, code), Genre::ENTIER},
       {"listecomm", offsetof(comite, listecomm), Genre::LISTE}},
      {{"genre", offsetof(commande, genre), Genre::ENTIER},
       {"ce", offsetof(commande, ce), Genre::ENTIER},
       {"numero", offsetof(commande, numero), Genre::ENTIER},
       {"nbplaces", offsetof(commande, nbplaces), Genre::ENTIER},
       {"jour", offsetof(commande, jour), Genre::ENTIER},
       {"mois", offsetof(commande, mois), Genre::ENTIER},
       {"annee", offsetof(commande, annee), Genre::ENTIER},
       {"reserve", offsetof(commande, reserve), Genre::ENTIER},
       {"categorie", offsetof(commande, categorie), Genre::CARACTERE}},
      {{"ce", offsetof(facture, ce), Genre::ENTIER},
       {"montant", offsetof(facture, montant), Genre::ENTIER},
       {"mois", offsetof(facture, mois), Genre::ENTIER},
       {"annee", offsetof(facture, annee), Genre::ENTIER}},
      {{"reserve", offsetof(sortie, reserve), Genre::ENTIER},
       {"nom", offsetof(sortie, nom), Genre::TEXTE},
       {"lieu", offsetof(sortie, lieu), Genre::TEXTE},
       {"prixa", offsetof(sortie, prixa), Genre::ENTIER},
       {"prixe", offsetof(sortie, prixe), Genre::ENTIER},
       {"prixu", offsetof(sortie, prixu), Genre::ENTIER}},
  };
  return c[i];
}

int32_t entier(const char* r, size_t position) {
  int32_t v;
  std::memcpy(&v, r + position, sizeof v);
  return v;
}

// A council's order list: its first nbcomm numbers (within the table).
std::string liste(const char* r) {
  const int32_t nb = std::clamp(entier(r, offsetof(comite, nbcomm)), 0, CAPACITE);
  std::string s;
  for (int32_t k = 0; k < nb; ++k) {
    if (k) s += ' ';
    s += n(entier(r, offsetof(comite, listecomm) + 4 * static_cast<size_t>(k)));
  }
  return s.empty() ? "(vide)" : s;
}

std::string valeur(const Champ& c, const char* r) {
  switch (c.genre) {
    case Genre::ENTIER:
      return n(entier(r, c.position));
    case Genre::TEXTE: {
      texte t;
      std::memcpy(&t, r + c.position, sizeof t);
      return texte_montre(t);
    }
    case Genre::CARACTERE: {
      const unsigned char o = static_cast<unsigned char>(r[c.position]);
      if (o >= 0x21 && o < 0x7F) return std::string(1, static_cast<char>(o));
      std::string code = "#";
      code += n(o);
      return code;
    }
    case Genre::LISTE:
      return liste(r);
  }
  return "";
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
      for (const Champ& c : champs(i)) {
        const std::string va = valeur(c, a), vb = valeur(c, b);
        if (va != vb) r.push_back(nom + " : " + c.nom + " " + va + " -> " + vb);
      }
    }
  }
  return r;
}
