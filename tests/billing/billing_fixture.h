// Orders, shows and outings set up directly in the tables for the invoice
// tests, and the fixed lines of the invoice dialogue.
#pragma once

#include <string>

#include "store/tables.h"

inline commande ordre(int32_t genre, int32_t ce, int32_t numero, int32_t nbplaces, int32_t mois,
                      int32_t annee, char categorie) {
  commande c{};
  c.genre = genre;
  c.ce = ce;
  c.numero = numero;
  c.nbplaces = nbplaces;
  c.jour = 15;
  c.mois = mois;
  c.annee = annee;
  c.categorie = categorie;
  return c;
}

// Stores the order at index fincomm, as the order table would hold it.
inline void range(Tables& t, commande c) { t.commandes[t.fincomm++] = c; }

inline void metspect(Tables& t, int32_t prixa, int32_t prixb, int32_t prixc) {
  spectacle& s = t.spectacles[t.finspect++];
  s.prixa = prixa;
  s.prixb = prixb;
  s.prixc = prixc;
}

inline void metsort(Tables& t, int32_t prixa, int32_t prixe, int32_t prixu) {
  sortie& s = t.sorties[t.finsort++];
  s.prixa = prixa;
  s.prixe = prixe;
  s.prixu = prixu;
}

// Everything ajoutfact prints before its scan.
inline std::string entete(int32_t numero) {
  return "Vous ajoutez la facture numero " + std::to_string(numero) +
         "\nNumero du CE concerne ?\n"
         "Date de la facture ? (le premier du mois)\n"
         "indiquez le mois SVP\n"
         "indiquez l annee SVP\n"
         "Creation de la facture en cours ...\n";
}

inline std::string succes(int32_t montant) {
  return "facture generee avec succes !\nson prix :\n" + std::to_string(montant) + "\n";
}

inline const std::string ECHEC =
    "echec de creation de la facture ...\n"
    "verifiez qu au moins une commande concerne a la fois\n"
    "le CE de la facture, et a ete creee le mois precedent\n"
    "celui que vous avez indique.\n";

inline const std::string TROP_GRAND =
    "Le montant de la facture est trop grand, la facture n est pas creee.\n";
