#include "orders/councils.h"

// The council dialogues come with the orders work.
bool ajoutce(Console&, Tables&) { return false; }
void infoce(Console&, const Tables&) {}
