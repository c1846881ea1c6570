// A hostile council name looks the same wherever the companion shows it:
// lister on a terminal, historique comparer, a message, a CSV cell, the
// line that names where the files went (an invoice too, in the documents'
// tests).
#include <gtest/gtest.h>

#include <filesystem>

#include "store/history.h"
#include "support/companion_fixture.h"
#include "support/hostile_text.h"
#include "support/pty_session.h"

TEST(HostileName, LooksTheSameInTheListTheComparisonAMessageAndACsvCell) {
  const std::string& vu = NOM_HOSTILE_INERTE;
  Travail w;
  auto t = jeu_de_base();
  enregistrer(*t, w.f);
  ecriretexte(t->comites[0].nom, NOM_HOSTILE);
  enregistrer(*t, w.f);

  PtySession s(w.racine.chemin(), BILLETTERIE_DONNEES_BIN, {"COLUMNS=200"},
               {"lister", "comites"});
  ASSERT_EQ(s.fin(), 0);
  EXPECT_NE(s.recu().find("     0  " + vu + "  Tours"), std::string::npos) << s.recu();

  std::vector<std::string> g;
  for (const auto& e : std::filesystem::directory_iterator(w.kel + "/" + DOSSIER_HISTORIQUE))
    g.push_back(e.path().filename().string());
  ASSERT_EQ(g.size(), 1u);
  const Execution c = w.donnees({"historique", "comparer", g[0]});
  EXPECT_EQ(c.ecrit, "De " + g[0] + " a l actuel :\ncomite 0 : nom \"CE Alpha\" -> \"" + vu +
                         "\"\n1 difference(s).\n");

  // A message: the name as a generation, a byte that is no UTF-8 after it
  // kept for the terminal's own character set.
  const Execution m = w.donnees({"historique", "comparer", NOM_HOSTILE + "\xff"});
  EXPECT_EQ(m.statut, 2);
  EXPECT_EQ(m.erreurs,
            "billetterie-donnees : historique : pas de generation " + vu + "\xff (code 2)\n");
  const Execution u = w.donnees({"lister", NOM_HOSTILE});
  EXPECT_TRUE(u.erreurs.starts_with("billetterie-donnees : erreur d usage : table inconnue " + vu +
                                    ", ni spectacles"))
      << u.erreurs;

  // The name as the export's folder, and in its CSV cell.
  const Execution x = w.donnees({"exporter", NOM_HOSTILE});
  ASSERT_EQ(x.statut, 0) << x.erreurs;
  EXPECT_TRUE(x.ecrit.starts_with("Fichiers ecrits dans " + vu + "/ : ")) << x.ecrit;
  const std::string comites = lis_fichier(w.racine.sous(NOM_HOSTILE + "/comites.csv"));
  EXPECT_NE(comites.find("\r\n0," + vu + ","), std::string::npos) << comites;
  for (const std::string* ecrit : {&s.recu(), &c.ecrit, &m.erreurs, &u.erreurs, &x.ecrit, &comites})
    for (const char* brut :
         {"\x1b", "\x07", "\xc2\x9b", "\xe2\x80\xae", "\xe2\x81\xa6", "\xe2\x80\xa8"})
      EXPECT_EQ(ecrit->find(brut), std::string::npos) << *ecrit;
}
