#include "catalogue/outings.h"

// The outing dialogues come with the catalogue work.
bool ajoutsort(Console&, Tables&) { return false; }
void infosort(Console&, const Tables&) {}
