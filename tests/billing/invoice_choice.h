// Choice 7 as the menu runs it: the invoice built, then appended.
#pragma once

#include "billing/invoices.h"
#include "model/tables.h"

inline void facturer(Console& con, Tables& t) {
  if (ajoutfact(con, t)) inscrirefact(t, t.factcour);
}
