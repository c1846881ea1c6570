/*
 * Drives the order dialogue with scripted answers on small tables held in memory, then compares
 * the printed text, the answers left over and the scratch order that was filled. Tests start from
 * empty tables, put in councils, shows or outings, and call ajoutcomm directly, so storing the
 * order and taking the seats off the show stay outside the call. A refusal returns false and
 * leaves the scratch order blank; a dialogue carried to its end returns true with the scratch
 * order ready to store.
 */
#include "orders/orders.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "support/scripted_console.h"
#include "support/records_builder.h"

namespace {

// Printed whole again for every answer other than exactly a or b, so a test expects one GENRE per
// line read at this question.
const std::string GENRE =
    "Comme commande concerne-t-elle un spectacle ou une sortie ?\n"
    "(entrer a pour un spectacle, b pour une sortie)\n";
// Comes before each reading of the type, not only after a wrong one: the answers x then b give two
// in a row, while a alone gives one.
const std::string CHOIX = "merci d entrer a, b ou c.\n";
// One attempt at a date prints the three questions together; a refused date starts again from the
// day.
const std::string DATE = "date (jour) ?\ndate (mois) ?\ndate (annee) ?\n";

}  // namespace

TEST(Ajoutcomm, ShowOrderWithEveryRefusal) {
  auto t = tables_vides();
  ajoute(*t, uncomite("CE Alpha"));
  // Type a has no seat, b has 5 and c has 2: choosing a must send the dialogue back to the show
  // number, not to the type.
  ajoute(*t, unspectacle("Tosca", {10, 6, 24}, {}, {0, 5, 2}));
  ajoute(*t, unspectacle("Carmen", {1, 1, 25}, {}, {3, 3, 3}));
  // With three orders counted, the new one must be announced as number 3, the next free slot.
  t->fincomm = 3;
  // Capitals and blanks around the letter are refused here, so five answers fail before the sixth
  // is taken. Council 1 fails because council 0 is the only one in use.
  ScriptedConsole con({"A", " a", "a ", "c", "", "a",  // kind
                       "1", "0",                       // council
                       "7", "0", "a",                  // no such show, then sold out
                       "0", "x", "b",                  // show 0, type b
                       "6", "5",                       // too many, then all that remain
                       "10", "6", "24",                // the show's own date
                       "9", "6", "24"});
  // Starts from a known colour, so that the marked text opens with {7} and the return from red {4}
  // to {7} can be compared.
  con.couleur(GRIS);
  EXPECT_TRUE(ajoutcomm(con, *t));
  // The show's own date, 10/6/24, is refused after -dev-2 and the day before is accepted and
  // reaches -dev-3: the order must be strictly earlier than the show.
  EXPECT_EQ(con.marque(),
            "{7}" + GENRE + GENRE + GENRE + GENRE + GENRE + GENRE +
                "Vous ajoutez la commande numero 3\n"
                "numero du CE ?\n"
                "ce comite n existe pas.\n"
                "numero du CE ?\n"
                "numero du spectacle ?\n"
                "ce spectacle n existe pas.\n"
                "numero du spectacle ?\n"
                "Quel type de place ? a, b ou c ?\n" +
                CHOIX +
                "ce spectacle est complet pour ce type de place\n"
                "numero du spectacle ?\n"
                "Quel type de place ? a, b ou c ?\n" +
                CHOIX + CHOIX +
                "nombre de places ?\n"
                "(5 places restantes).vous commandez trop de places\n"
                "nombre de places ?\n"
                "(5 places restantes)." +
                DATE + "-dev-1\n-dev-2\n{4}date supperieure ou egale a celle du spectacle.\n{7}" +
                DATE + "-dev-1\n-dev-2\n-dev-3\n");
  EXPECT_EQ(con.lignes_restantes(), 0u);

  // Every byte, reserve and filler included.
  EXPECT_TRUE(memes(t->commcour, unecommande(GENRE_SPECTACLE, 0, 0, 5, {9, 6, 24}, 'b')));
  EXPECT_EQ(t->fincomm, 3) << "storing is the main loop's call";
  // All 5 seats are ordered but the show still has them, since the count goes down only outside
  // this call.
  EXPECT_EQ(t->spectacles[0].resteb, 5);
}

TEST(Ajoutcomm, OutingOrderAsksNoPlacesAndComparesNoDate) {
  auto t = tables_vides();
  ajoute(*t, uncomite("CE Alpha"));
  ajoute(*t, uncomite("CE Beta"));
  ajoute(*t, unesortie("Rafting"));
  // Has the same number, 0, as the outing and an early date. If the outing's date were compared
  // with that of a show, 31/12/99 would be refused here.
  ajoute(*t, unspectacle("Tosca", {1, 1, 0}, {}, {5, 5, 5}));
  t->commcour.nbplaces = 7;  // left by an earlier order
  // Council 1, outing 4 refused then 0, type d refused then c, and the date; no answer is given
  // for a number of places.
  ScriptedConsole con({"b", "1", "4", "0", "d", "c", "31", "12", "99"});
  con.couleur(GRIS);
  EXPECT_TRUE(ajoutcomm(con, *t));
  EXPECT_EQ(con.marque(),
            "{7}" + GENRE +
                "Vous ajoutez la commande numero 0\n"
                "numero du CE ?\n"
                "numero de la sortie ?\n"
                "cette sortie n existe pas.\n"
                "numero de la sortie ?\n"
                "Quel type de place ? a)A, b)E ou c)U ?\n"
                "(entrez soit a, soit b, soit c suivant votre choix)\n" +
                CHOIX + CHOIX + DATE);
  EXPECT_EQ(con.lignes_restantes(), 0u);
  // The 7 left in nbplaces has become 1, because an outing order counts as one place without
  // asking.
  EXPECT_TRUE(memes(t->commcour, unecommande(GENRE_SORTIE, 1, 0, 1, {31, 12, 99}, 'c')));
}

// The kind is asked before the refusal because the line to print depends on it. Each case has all
// it needs for the other kind, so only the chosen kind can cause the refusal.
TEST(Ajoutcomm, RefusesWithOneLineWhenNothingCanBeOrdered) {
  const struct {
    const char* cas;
    std::function<void(Tables&)> prepare;
    std::vector<std::string> lignes;
    std::string attendu_affiche;
  } cas[] = {
      {"no show",
       [](Tables& t) {
         ajoute(t, uncomite("CE"));
         ajoute(t, unesortie("Rafting"));
       },
       {"x", "a"},
       GENRE + GENRE + "Aucun spectacle n est enregistre.\n"},
      {"every show sold out",
       [](Tables& t) {
         ajoute(t, uncomite("CE"));
         ajoute(t, unesortie("Rafting"));
         ajoute(t, unspectacle("Tosca", {1, 1, 30}, {}, {0, 0, 0}));
         ajoute(t, unspectacle("Carmen", {1, 1, 30}, {}, {0, -3, INT32_MIN}));  // from a data file
         ajoute(t, unspectacle("Aida", {1, 1, 30}, {}, {0, 0, 0})).restea = 4;  // not in use
         // Brings the count from 3 down to 2 while the third record keeps its 4 seats of type a. A
         // search that went past the count would find them and start the dialogue.
         --t.finspect;
       },
       {"a"},
       GENRE + "Tous les spectacles sont complets.\n"},
      {"no outing",
       [](Tables& t) {
         ajoute(t, uncomite("CE"));
         ajoute(t, unspectacle("Tosca", {1, 1, 30}, {}, {5, 5, 5}));
       },
       {"b"},
       GENRE + "Aucune sortie n est enregistree.\n"},
  };
  for (const auto& c : cas) {
    auto t = tables_vides();
    c.prepare(*t);
    const int32_t fincomm = t->fincomm;
    ScriptedConsole con(c.lignes);
    con.couleur(GRIS);
    EXPECT_FALSE(ajoutcomm(con, *t)) << c.cas;
    EXPECT_EQ(con.marque(), "{7}" + c.attendu_affiche) << c.cas;
    EXPECT_EQ(con.lignes_restantes(), 0u) << c.cas;
    // Even the kind, already answered, must not have been written to the scratch order.
    EXPECT_TRUE(memes(t->commcour, commande{})) << c.cas;
    EXPECT_EQ(t->fincomm, fincomm) << c.cas;
  }
}

TEST(Ajoutcomm, ASeatLeftAnywhereIsEnoughToStart) {
  // Only show 1, type c, has a seat: the dialogue runs and finds it. A
  // count below 0 (from a data file) is sold out too.
  auto t = tables_vides();
  ajoute(*t, uncomite("CE"));
  ajoute(*t, unspectacle("Tosca", {1, 1, 30}, {}, {0, -3, 0}));
  ajoute(*t, unspectacle("Carmen", {1, 1, 30}, {}, {0, 0, 1}));
  // Show 0 with type b meets the count of -3 and goes back to the show number; show 1 with type c
  // then gives its single seat, for 1/1/29, a year before the show.
  ScriptedConsole con({"a", "0", "0", "b", "1", "c", "1", "1", "1", "29"});
  EXPECT_TRUE(ajoutcomm(con, *t));
  EXPECT_EQ(con.lignes_restantes(), 0u);
  EXPECT_EQ(t->commcour.numero, 1);
  EXPECT_EQ(t->commcour.nbplaces, 1);
  EXPECT_NE(con.texte().find("ce spectacle est complet pour ce type de place\n"
                             "numero du spectacle ?\n"),
            std::string::npos);
}

TEST(Ajoutcomm, AShowThatNoDateCanPrecedeIsNotOffered) {
  // A show dated 0/0/0 would keep the date question asking for ever.
  auto t = tables_vides();
  ajoute(*t, uncomite("CE"));
  // Has seats of every type, so its date alone can rule it out.
  ajoute(*t, unspectacle("Zero", {0, 0, 0}, {}, {5, 5, 5}));
  ScriptedConsole seul({"a"});
  EXPECT_FALSE(ajoutcomm(seul, *t));
  EXPECT_EQ(seul.texte(),
            GENRE + "Aucun spectacle avec des places libres n admet de date de commande anterieure.\n");

  // With one show that can be ordered the dialogue starts, but show 0 stays refused as soon as its
  // number is given, before the type is asked.
  ajoute(*t, unspectacle("Tosca", {1, 1, 30}, {}, {5, 5, 5}));
  ScriptedConsole con({"a", "0", "0", "1", "a", "2", "1", "1", "29"});
  EXPECT_TRUE(ajoutcomm(con, *t));
  EXPECT_EQ(con.lignes_restantes(), 0u);
  EXPECT_EQ(t->commcour.numero, 1);
  EXPECT_NE(con.texte().find("numero du spectacle ?\n"
                             "aucune date de commande ne peut preceder celle de ce spectacle.\n"
                             "numero du spectacle ?\n"),
            std::string::npos);
}
