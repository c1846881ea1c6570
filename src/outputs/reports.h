// The figures of rapport occupation and rapport ventes, and their text.
// The figures are plain data, the names as stored; the text and the chart
// show the names each in their way.
// Takings come from the orders at the unit price of the billing rule
// (prixunitaire); what is invoiced, from the lines that the rule gives
// each stored invoice (facturation).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "dataset/encoding.h"
#include "outputs/text_table.h"
#include "model/categories.h"
#include "model/tables.h"

// A sum of takings: up to 513 orders of 2^31 places at 2^31 each, exact.
__extension__ typedef __int128 Montant;
std::string en_texte(Montant m);

struct OccupationSpectacle {
  int32_t numero;
  std::string nom;  // as stored
  // By seat type a, b, c: the seats of the show, those sold (total less
  // those left) and those left, as the show's counts hold them; the takings
  // of its orders.
  std::array<int64_t, NB_CATEGORIES> total{}, vendues{}, restantes{};
  std::array<Montant, NB_CATEGORIES> recette{};
};

struct OccupationSortie {
  int32_t numero;
  std::string nom;  // as stored
  // By category a, e, u (the order's letter a, b, c): places ordered and
  // their takings.
  std::array<int64_t, NB_CATEGORIES> places{};
  std::array<Montant, NB_CATEGORIES> recette{};
};

struct Occupation {
  std::vector<OccupationSpectacle> spectacles;
  std::vector<OccupationSortie> sorties;
};

Occupation occupation(const Tables& t);

struct VentesMois {
  int32_t mois;  // of the orders, as stored
  int32_t annee;
  Montant recette = 0;
  Montant facturee = 0;  // of which on an invoice's lines
};

struct VentesComite {
  int32_t numero;  // -1: orders of a council that is no record
  std::string nom;  // as stored
  Montant recette = 0;
  Montant facturee = 0;
};

struct Ventes {
  std::vector<VentesMois> mois;        // in calendar order
  std::vector<VentesComite> comites;   // the largest takings first
  Montant recette = 0;
  Montant facturee = 0;
};

// The orders of year annee (as stored) only, when given. An order on the
// lines of two invoices counts once as invoiced.
Ventes ventes(const Tables& t, std::optional<int32_t> annee);

// The reports as text, with a bar of block characters under each show,
// month and council on a terminal (p.terminal and a width); each name
// shown as texte_montre shows a stored text (conv: the character set of the
// names that are not UTF-8).
void ecris_occupation(const Occupation& o, const VersUtf8& conv, const Presentation& p,
                      std::ostream& out);
void ecris_ventes(const Ventes& v, const VersUtf8& conv, const Presentation& p,
                  std::ostream& out);

// n out of d as a whole percentage, rounded: "42 %"; "-" when d is not
// above 0.
std::string pourcentage(Montant n, Montant d);
