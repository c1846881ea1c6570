// The tables the billing tests price orders against: three councils, one
// show at 10, 25 and 40 a seat, one outing at 7, 12 and 3 a place.
#pragma once

#include <memory>

#include "support/records_builder.h"
#include "support/tables_fixture.h"

inline std::unique_ptr<Tables> tables_a_facturer() {
  auto t = tables_vides();
  t->fince = 3;
  ajoute(*t, unspectacle("", {}, {10, 25, 40}));
  ajoute(*t, unesortie("", {7, 12, 3}));
  return t;
}
