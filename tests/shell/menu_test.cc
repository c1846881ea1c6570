/*
 * Prints the menu once and compares it twice, as plain text and with its marks, where {efface} is
 * the clearing and a number in braces the colour of what follows.
 */
#include "shell/menu.h"

#include <gtest/gtest.h>

#include "support/scripted_console.h"
#include "support/menu_text.h"

TEST(Affmenu, ClearsThenPrintsTheLinesWithTheirColours) {
  ScriptedConsole con;
  affmenu(con);
  EXPECT_EQ(con.texte(), MENU);
  EXPECT_EQ(con.marque(),
            "{efface}\n*** Menu ***\n"
            "{10}1 ajouter un spectacle\n2 informations sur un spectacle\n"
            "12 ajouter une sortie\n22 informations sur une sortie\n"
            "{11}3 ajouter un CE\n4 informations sur un CE\n"
            "{12}5 ajouter commande\n6 informations sur une commande\n"
            "{13}7 ajouter une facture\n8 afficher une facture\n"
            "{14}9 mode developpeur\n"
            "{15}10 enregistrer donnees\n11 charger donnees\n"
            "{7}0 pour quitter\nvotre choix?\n");
  // Grey must be left set, as later output takes the current colour.
  EXPECT_EQ(con.couleur_courante(), GRIS);
}
