// The five record types, laid out byte for byte as in the data files.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

static_assert(std::endian::native == std::endian::little,
              "records are stored as little-endian images");

// A text field: one length byte, then up to 255 characters. The bytes past
// the length keep whatever an earlier, longer text left there.
struct texte {
  uint8_t longueur;
  char car[255];
};

// Writes the length byte and the characters only; the tail is left alone.
// A longer text is cut to 255 bytes, without splitting a UTF-8 character.
void ecriretexte(texte& champ, std::string_view valeur);
// The significant characters of a text field.
std::string_view lecturetexte(const texte& champ);

struct spectacle {
  texte nom;
  texte lieu;
  int32_t jour;
  int32_t mois;
  int32_t annee;
  int32_t prixa;
  int32_t prixb;
  int32_t prixc;
  int32_t restea;
  int32_t totala;
  int32_t resteb;
  int32_t totalb;
  int32_t restec;
  int32_t totalc;
};

struct sortie {
  int32_t reserve;
  texte nom;
  texte lieu;
  int32_t prixa;
  int32_t prixe;
  int32_t prixu;
};

inline constexpr int CAPACITE = 513;

struct comite {
  texte nom;
  texte adresse;
  texte ville;
  int32_t code;
  int32_t listecomm[CAPACITE];
  int32_t nbcomm;
};

// 33 bytes of fields and one filler byte: packed to 2 so that the image
// is 34 bytes. Read its fields by value; a reference to one would be
// misaligned.
#pragma pack(push, 2)
struct commande {
  int32_t genre;
  int32_t ce;
  int32_t numero;
  int32_t nbplaces;
  int32_t jour;
  int32_t mois;
  int32_t annee;
  int32_t reserve;
  char categorie;
  char remplissage;
};
#pragma pack(pop)

struct facture {
  int32_t ce;
  int32_t montant;
  int32_t mois;
  int32_t annee;
};

inline constexpr int32_t GENRE_SPECTACLE = 1;
inline constexpr int32_t GENRE_SORTIE = 2;

static_assert(sizeof(texte) == 256 && alignof(texte) == 1);

static_assert(sizeof(spectacle) == 560);
static_assert(offsetof(spectacle, nom) == 0);
static_assert(offsetof(spectacle, lieu) == 256);
static_assert(offsetof(spectacle, jour) == 512);
static_assert(offsetof(spectacle, mois) == 516);
static_assert(offsetof(spectacle, annee) == 520);
static_assert(offsetof(spectacle, prixa) == 524);
static_assert(offsetof(spectacle, prixb) == 528);
static_assert(offsetof(spectacle, prixc) == 532);
static_assert(offsetof(spectacle, restea) == 536);
static_assert(offsetof(spectacle, totala) == 540);
static_assert(offsetof(spectacle, resteb) == 544);
static_assert(offsetof(spectacle, totalb) == 548);
static_assert(offsetof(spectacle, restec) == 552);
static_assert(offsetof(spectacle, totalc) == 556);

static_assert(sizeof(sortie) == 528);
static_assert(offsetof(sortie, reserve) == 0);
static_assert(offsetof(sortie, nom) == 4);
static_assert(offsetof(sortie, lieu) == 260);
static_assert(offsetof(sortie, prixa) == 516);
static_assert(offsetof(sortie, prixe) == 520);
static_assert(offsetof(sortie, prixu) == 524);

static_assert(sizeof(comite) == 2828);
static_assert(offsetof(comite, nom) == 0);
static_assert(offsetof(comite, adresse) == 256);
static_assert(offsetof(comite, ville) == 512);
static_assert(offsetof(comite, code) == 768);
static_assert(offsetof(comite, listecomm) == 772);
static_assert(offsetof(comite, nbcomm) == 2824);

static_assert(sizeof(commande) == 34);
static_assert(offsetof(commande, genre) == 0);
static_assert(offsetof(commande, ce) == 4);
static_assert(offsetof(commande, numero) == 8);
static_assert(offsetof(commande, nbplaces) == 12);
static_assert(offsetof(commande, jour) == 16);
static_assert(offsetof(commande, mois) == 20);
static_assert(offsetof(commande, annee) == 24);
static_assert(offsetof(commande, reserve) == 28);
static_assert(offsetof(commande, categorie) == 32);
static_assert(offsetof(commande, remplissage) == 33);

static_assert(sizeof(facture) == 16);
static_assert(offsetof(facture, ce) == 0);
static_assert(offsetof(facture, montant) == 4);
static_assert(offsetof(facture, mois) == 8);
static_assert(offsetof(facture, annee) == 12);
