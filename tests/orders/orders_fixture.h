// Records put straight into the tables, for the tests of councils and
// orders: each is appended at the end of its table.
#pragma once

#include <string_view>

#include "store/tables.h"

inline spectacle& metspectacle(Tables& t, std::string_view nom, int32_t jour, int32_t mois,
                               int32_t annee, int32_t a, int32_t b, int32_t c) {
  spectacle& s = t.spectacles[t.finspect++];
  ecriretexte(s.nom, nom);
  ecriretexte(s.lieu, "Opera");
  s.jour = jour;
  s.mois = mois;
  s.annee = annee;
  s.prixa = 30;
  s.prixb = 20;
  s.prixc = 10;
  s.restea = s.totala = a;
  s.resteb = s.totalb = b;
  s.restec = s.totalc = c;
  return s;
}

inline sortie& metsortie(Tables& t, std::string_view nom) {
  sortie& s = t.sorties[t.finsort++];
  ecriretexte(s.nom, nom);
  ecriretexte(s.lieu, "Ardeche");
  s.prixa = 40;
  s.prixe = 25;
  s.prixu = 15;
  return s;
}

inline comite& metcomite(Tables& t, std::string_view nom) {
  comite& c = t.comites[t.fince++];
  ecriretexte(c.nom, nom);
  ecriretexte(c.adresse, "1 rue Haute");
  ecriretexte(c.ville, "Lyon");
  c.code = 69001;
  return c;
}
