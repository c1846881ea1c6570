// What shows and outings have alike: a name and a place, asked one after
// the other and shown on the first line of the display.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/console.h"
#include "dialogue/display_pieces.h"
#include "dialogue/readers.h"
#include "model/records.h"

// "nom ?" and "lieu ?", each read with lirechamp.
inline void demandenomlieu(Console& con, texte& nom, texte& lieu) {
  con.ligne("nom ?");
  ecriretexte(nom, lirechamp(con));
  con.ligne("lieu ?");
  ecriretexte(lieu, lirechamp(con));
}

// titre, then the number, the name and the place, up to the line end.
inline void affichenomlieu(Console& con, std::string_view titre, int32_t n, const texte& nom,
                           const texte& lieu) {
  libelle(con, titre);
  valeur(con, n);
  libelle(con, " a pour nom ");
  valeur(con, lecturetexte(nom));
  libelle(con, ", a pour lieu ");
  valeur(con, lecturetexte(lieu));
  con.finligne();
}
