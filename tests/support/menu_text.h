// The menu and the pause line as plain text, for tests that check whole
// outputs.
#pragma once

#include <string>

inline const std::string MENU =
    "\n*** Menu ***\n"
    "1 ajouter un spectacle\n"
    "2 informations sur un spectacle\n"
    "12 ajouter une sortie\n"
    "22 informations sur une sortie\n"
    "3 ajouter un CE\n"
    "4 informations sur un CE\n"
    "5 ajouter commande\n"
    "6 informations sur une commande\n"
    "7 ajouter une facture\n"
    "8 afficher une facture\n"
    "9 mode developpeur\n"
    "10 enregistrer donnees\n"
    "11 charger donnees\n"
    "0 pour quitter\n"
    "votre choix?\n";

inline const std::string PAUSE = "Appuyez sur une touche pour poursuivre\n";
