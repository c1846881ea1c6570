// The fields of the five records described once: each one's name, where it
// lies in the record, its size and its kind, in the order of records.h.
// The exports' columns, the comparison of two sets and the check of the
// texts walk these rows; the checks below hold them to the records' layout:
// every byte of a record belongs to one row, the gaps named as fillers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

#include "model/records.h"
#include "model/table_description.h"
#include "model/table_memory.h"
#include "model/tables.h"

enum class Sorte : uint8_t {
  ENTIER,       // int32_t
  TEXTE,        // texte: its length byte and its characters
  CARACTERE,    // one char
  LISTE,        // int32_t[CAPACITE]: its first slots, as many as the count says
  COMPTE,       // int32_t: how many slots of the record's list are in use
  REMPLISSAGE,  // no field: bytes that keep the layout, written as found
};

struct ChampDecrit {
  const char* nom;      // as records.h names it
  size_t position;      // offsetof
  size_t taille;        // sizeof
  Sorte sorte;
  const char* colonne;  // its column in the exports, where numero is the record's number
};

#define BILLETTERIE_CHAMP(record, champ, sorte) \
  ChampDecrit { #champ, offsetof(record, champ), sizeof(record::champ), Sorte::sorte, #champ }
#define BILLETTERIE_CHAMP_NOMME(record, champ, sorte, colonne) \
  ChampDecrit { #champ, offsetof(record, champ), sizeof(record::champ), Sorte::sorte, colonne }

inline constexpr ChampDecrit CHAMPS_SPECTACLE[] = {
    BILLETTERIE_CHAMP(spectacle, nom, TEXTE),      BILLETTERIE_CHAMP(spectacle, lieu, TEXTE),
    BILLETTERIE_CHAMP(spectacle, jour, ENTIER),    BILLETTERIE_CHAMP(spectacle, mois, ENTIER),
    BILLETTERIE_CHAMP(spectacle, annee, ENTIER),   BILLETTERIE_CHAMP(spectacle, prixa, ENTIER),
    BILLETTERIE_CHAMP(spectacle, prixb, ENTIER),   BILLETTERIE_CHAMP(spectacle, prixc, ENTIER),
    BILLETTERIE_CHAMP(spectacle, restea, ENTIER),  BILLETTERIE_CHAMP(spectacle, totala, ENTIER),
    BILLETTERIE_CHAMP(spectacle, resteb, ENTIER),  BILLETTERIE_CHAMP(spectacle, totalb, ENTIER),
    BILLETTERIE_CHAMP(spectacle, restec, ENTIER),  BILLETTERIE_CHAMP(spectacle, totalc, ENTIER),
};

inline constexpr ChampDecrit CHAMPS_SORTIE[] = {
    BILLETTERIE_CHAMP(sortie, reserve, ENTIER), BILLETTERIE_CHAMP(sortie, nom, TEXTE),
    BILLETTERIE_CHAMP(sortie, lieu, TEXTE),     BILLETTERIE_CHAMP(sortie, prixa, ENTIER),
    BILLETTERIE_CHAMP(sortie, prixe, ENTIER),   BILLETTERIE_CHAMP(sortie, prixu, ENTIER),
};

inline constexpr ChampDecrit CHAMPS_COMITE[] = {
    BILLETTERIE_CHAMP(comite, nom, TEXTE),       BILLETTERIE_CHAMP(comite, adresse, TEXTE),
    BILLETTERIE_CHAMP(comite, ville, TEXTE),     BILLETTERIE_CHAMP(comite, code, ENTIER),
    BILLETTERIE_CHAMP(comite, listecomm, LISTE), BILLETTERIE_CHAMP(comite, nbcomm, COMPTE),
};

inline constexpr ChampDecrit CHAMPS_COMMANDE[] = {
    BILLETTERIE_CHAMP(commande, genre, ENTIER),
    BILLETTERIE_CHAMP(commande, ce, ENTIER),
    // The show's or the outing's number, by the kind.
    BILLETTERIE_CHAMP_NOMME(commande, numero, ENTIER, "numspectsort"),
    BILLETTERIE_CHAMP(commande, nbplaces, ENTIER),
    BILLETTERIE_CHAMP(commande, jour, ENTIER),
    BILLETTERIE_CHAMP(commande, mois, ENTIER),
    BILLETTERIE_CHAMP(commande, annee, ENTIER),
    BILLETTERIE_CHAMP(commande, reserve, ENTIER),
    BILLETTERIE_CHAMP(commande, categorie, CARACTERE),
    BILLETTERIE_CHAMP(commande, remplissage, REMPLISSAGE),
};

inline constexpr ChampDecrit CHAMPS_FACTURE[] = {
    BILLETTERIE_CHAMP(facture, ce, ENTIER),   BILLETTERIE_CHAMP(facture, montant, ENTIER),
    BILLETTERIE_CHAMP(facture, mois, ENTIER), BILLETTERIE_CHAMP(facture, annee, ENTIER),
};

#undef BILLETTERIE_CHAMP
#undef BILLETTERIE_CHAMP_NOMME

// The fields of table i (0 to 4, as in model/table_description.h).
inline constexpr std::span<const ChampDecrit> champs_de(int i) {
  switch (i) {
    case INDEX_SPECTACLES: return CHAMPS_SPECTACLE;
    case INDEX_COMITES: return CHAMPS_COMITE;
    case INDEX_COMMANDES: return CHAMPS_COMMANDE;
    case INDEX_FACTURES: return CHAMPS_FACTURE;
    case INDEX_SORTIES: return CHAMPS_SORTIE;
    default: return {};
  }
}

// The field of table i of this name; nullptr when it has none.
inline constexpr const ChampDecrit* champ_nomme(int i, std::string_view nom) {
  for (const ChampDecrit& c : champs_de(i))
    if (nom == c.nom) return &c;
  return nullptr;
}

namespace champs_decrits {

// The size a field of this kind takes.
constexpr size_t taille_de(Sorte s) {
  switch (s) {
    case Sorte::ENTIER:
    case Sorte::COMPTE: return sizeof(int32_t);
    case Sorte::TEXTE: return sizeof(texte);
    case Sorte::CARACTERE:
    case Sorte::REMPLISSAGE: return 1;
    case Sorte::LISTE: return sizeof(int32_t) * CAPACITE;
  }
  return 0;
}

constexpr size_t nombre(int i, Sorte s) {
  size_t n = 0;
  for (const ChampDecrit& c : champs_de(i)) n += c.sorte == s;
  return n;
}

// The rows of table i cover its record from byte 0 to its end, one after
// the other with no gap and no overlap, each of its kind's size, no two of
// one name; a list goes with exactly one count and a count with one list.
constexpr bool conforme(int i) {
  size_t fin = 0;
  for (const ChampDecrit& c : champs_de(i)) {
    if (c.position != fin || c.taille != taille_de(c.sorte)) return false;
    fin = c.position + c.taille;
    for (const ChampDecrit& d : champs_de(i))
      if (&d != &c && std::string_view(d.nom) == c.nom) return false;
  }
  return fin == table_decrite(i).taille && nombre(i, Sorte::LISTE) <= 1 &&
         nombre(i, Sorte::LISTE) == nombre(i, Sorte::COMPTE);
}

}  // namespace champs_decrits

static_assert(champs_decrits::conforme(INDEX_SPECTACLES));
static_assert(champs_decrits::conforme(INDEX_COMITES));
static_assert(champs_decrits::conforme(INDEX_COMMANDES));
static_assert(champs_decrits::conforme(INDEX_FACTURES));
static_assert(champs_decrits::conforme(INDEX_SORTIES));

// A record's image: r points to its first byte, of table i's record size.
// The fields are read by value (a commande is packed: a reference to one of
// its fields would be misaligned).
inline int32_t entier_lu(const char* r, const ChampDecrit& c) {
  int32_t v;
  std::memcpy(&v, r + c.position, sizeof v);
  return v;
}
inline texte texte_lu(const char* r, const ChampDecrit& c) {
  texte t;
  std::memcpy(&t, r + c.position, sizeof t);
  return t;
}
inline char caractere_lu(const char* r, const ChampDecrit& c) { return r[c.position]; }

// The significant slots of the list of a record of table i: as many as
// its count says, taken within 0 to CAPACITE.
inline std::vector<int32_t> liste_lue(const char* r, int i) {
  int32_t nb = 0;
  for (const ChampDecrit& c : champs_de(i))
    if (c.sorte == Sorte::COMPTE) nb = entier_lu(r, c);
  nb = nb < 0 ? 0 : nb > CAPACITE ? CAPACITE : nb;
  std::vector<int32_t> v;
  for (const ChampDecrit& c : champs_de(i))
    if (c.sorte == Sorte::LISTE)
      for (int32_t k = 0; k < nb; ++k) {
        int32_t n;
        std::memcpy(&n, r + c.position + sizeof n * static_cast<size_t>(k), sizeof n);
        v.push_back(n);
      }
  return v;
}

// The image of record k of table i (k names a record in use).
inline const char* image_de(const Tables& t, int i, int32_t k) {
  return debut_table(t, i) + table_decrite(i).taille * static_cast<size_t>(k);
}
