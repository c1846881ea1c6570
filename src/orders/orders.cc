#include "orders/orders.h"

// The order dialogues come with the orders work.
bool ajoutcomm(Console&, Tables&) { return false; }
void inscrirecomm(Tables&, commande) {}
void infocomm(Console&, const Tables&) {}
