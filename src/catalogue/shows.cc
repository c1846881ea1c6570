#include "catalogue/shows.h"

// The show dialogues come with the catalogue work.
bool ajoutspect(Console&, Tables&) { return false; }
void infospect(Console&, const Tables&) {}
