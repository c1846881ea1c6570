#include "billing/invoices.h"

// The invoice dialogues come with the billing work.
void ajoutfact(Console&, Tables&) {}
void infofact(Console&, const Tables&) {}
