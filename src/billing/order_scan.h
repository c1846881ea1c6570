// The scan of the orders for one invoice: which orders it bills, with the
// trace lines, and the amount they add up to.
#pragma once

#include <cstdint>
#include <optional>

#include "console/console.h"
#include "model/tables.h"

// The price of one place of the order, from the show or outing it names at
// this moment; nothing when it cannot be priced (a kind other than show or
// outing, a letter other than a, b, c, a number that names no record).
std::optional<int32_t> prixunitaire(const Tables& t, commande c);

struct Decompte {
  bool trouve = false;      // at least one order was counted
  bool trop_grand = false;  // a product or the running sum left 32 bits
  int32_t montant = 0;      // the sum, up to the first overflow
};

// Examines every order in index order and prints "-dev-1" (its council),
// "-dev-2" (the month before), "-dev-3" (counted) as each test passes.
Decompte parcourscommandes(Console& con, const Tables& t, facture f);
