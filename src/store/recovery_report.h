// What the recovery of an interrupted save tells the caller of a save or a
// load besides a stop; the caller says it in its own words, when it says it.
#pragma once

#include <cstdint>
#include <functional>

enum class Annonce : uint8_t {
  ENREGISTREMENT_TERMINE,  // an interrupted save was completed
};

// Called at the moment of what it announces; an empty one reports nothing.
using Rapport = std::function<void(Annonce)>;
