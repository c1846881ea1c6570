// The number question that opens every display: the question, the count of
// records, "numero ? ", and the red refusal of a number not in use.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "console/console.h"

// Prints question, "( " compte libelle, "numero ? ", and reads the number.
// Returns it when it names a record in use; otherwise prints the refusal
// in red, goes back to light grey and returns nothing.
std::optional<int32_t> demandenumero(Console& con, std::string_view question,
                                     int32_t compte, std::string_view libelle);
