// The opening of an add action: the lines that refuse a new record (a full
// table, no council to name), and the header that announces its number.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/console.h"

// The two texts of one table, "Vous ajoutez le spectacle numero " and the like.
struct Ajout {
  std::string_view pleine;
  std::string_view entete;
};

// With a full table (this count), prints the refusal and returns false.
bool placelibre(Console& con, int32_t compte, const Ajout& a);

// The header, then the number the new record will have (the count).
void annonceajout(Console& con, int32_t compte, const Ajout& a);

// Both, for the actions that announce the record at once: false when the
// table is full.
bool ouvreajout(Console& con, int32_t compte, const Ajout& a);

// For the orders and invoices, which name a council: with no council
// recorded (this count), prints the refusal and returns false.
bool comitepresent(Console& con, int32_t fince);
