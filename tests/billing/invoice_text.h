// The fixed lines of the invoice dialogue.
#pragma once

#include <cstdint>
#include <string>

// Everything ajoutfact prints before its scan.
inline std::string entete(int32_t numero) {
  // Holds only when the council, month and year are accepted at the first answer; a refused answer
  // adds lines that a test must spell out.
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

// Goes with a scan that counted no order; a total of 0 from counted orders prints the success
// lines instead.
inline const std::string ECHEC =
    "echec de creation de la facture ...\n"
    "verifiez qu au moins une commande concerne a la fois\n"
    "le CE de la facture, et a ete creee le mois precedent\n"
    "celui que vous avez indique.\n";

inline const std::string TROP_GRAND =
    "Le montant de la facture est trop grand, la facture n est pas creee.\n";
