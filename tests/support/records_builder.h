// Records made with the fields a test names, every other field 0 and every
// other text empty, and tables that hold them.
#pragma once

#include <cstring>
#include <initializer_list>
#include <string_view>

#include "model/date.h"
#include "model/tables.h"
#include "support/tables_fixture.h"

// Three numbers by seat type a, b, c of a show, or by category a, e, u of
// an outing.
struct Trois {
  int32_t a = 0, b = 0, c = 0;
};

// A show whose remaining seats are its totals, as a new show has them.
inline spectacle unspectacle(std::string_view nom, date le = {}, Trois prix = {},
                             Trois places = {}, std::string_view lieu = "") {
  spectacle s{};
  ecriretexte(s.nom, nom);
  ecriretexte(s.lieu, lieu);
  s.jour = le.jour;
  s.mois = le.mois;
  s.annee = le.annee;
  s.prixa = prix.a;
  s.prixb = prix.b;
  s.prixc = prix.c;
  s.restea = s.totala = places.a;
  s.resteb = s.totalb = places.b;
  s.restec = s.totalc = places.c;
  return s;
}

inline sortie unesortie(std::string_view nom, Trois prix = {}, std::string_view lieu = "") {
  sortie s{};
  ecriretexte(s.nom, nom);
  ecriretexte(s.lieu, lieu);
  s.prixa = prix.a;
  s.prixe = prix.b;
  s.prixu = prix.c;
  return s;
}

// A council whose list holds these orders, nbcomm their number.
inline comite uncomite(std::string_view nom, std::initializer_list<int32_t> commandes = {},
                       std::string_view adresse = "", std::string_view ville = "",
                       int32_t code = 0) {
  comite c{};
  ecriretexte(c.nom, nom);
  ecriretexte(c.adresse, adresse);
  ecriretexte(c.ville, ville);
  c.code = code;
  for (const int32_t o : commandes) c.listecomm[c.nbcomm++] = o;
  return c;
}

inline commande unecommande(int32_t genre, int32_t ce, int32_t numero, int32_t nbplaces,
                            date le, char categorie) {
  commande c{};
  c.genre = genre;
  c.ce = ce;
  c.numero = numero;
  c.nbplaces = nbplaces;
  c.jour = le.jour;
  c.mois = le.mois;
  c.annee = le.annee;
  c.categorie = categorie;
  return c;
}

inline facture unefacture(int32_t ce, int32_t montant, int32_t mois, int32_t annee) {
  return facture{ce, montant, mois, annee};
}

// Each puts the record at the index its table's count gives, then counts
// it: the table as the program holds it, with no council list or seat
// count touched. Returns the record in the table. Kept out of line: inlined
// right after the zeroing of fresh tables, GCC 12 at -O2 has been seen to
// lose the copy (the record read back as zeros).
[[gnu::noinline]] inline spectacle& ajoute(Tables& t, spectacle s) {
  return t.spectacles[t.finspect++] = s;
}
[[gnu::noinline]] inline sortie& ajoute(Tables& t, sortie s) {
  return t.sorties[t.finsort++] = s;
}
[[gnu::noinline]] inline comite& ajoute(Tables& t, const comite& c) {
  return t.comites[t.fince++] = c;
}
[[gnu::noinline]] inline commande& ajoute(Tables& t, commande c) {
  return t.commandes[t.fincomm++] = c;
}
[[gnu::noinline]] inline facture& ajoute(Tables& t, facture f) {
  return t.factures[t.finfact++] = f;
}

// True when two records, or two sets of tables, are the same byte for byte.
template <class R>
bool memes(const R& a, const R& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}
