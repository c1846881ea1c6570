// The number questions: the one that opens every display (the question,
// the count of records, "numero ? ", and the red refusal of a number not
// in use), and the one of an entry, asked again until it names a record.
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

// Prints question and reads a number, then refus and the question again
// until the number names a record in use of a table with this count. Only
// the end of the input (FinDeSaisie) ends it otherwise.
int32_t exigenumero(Console& con, std::string_view question, int32_t compte,
                    std::string_view refus);
