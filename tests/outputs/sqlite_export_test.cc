// billetterie-donnees exporter --sqlite: the database queried back (counts,
// joins, the invoice lines against the rule, UTF-8 texts), its keys and
// integrity checked, dangling references as NULL; written whole or not at
// all.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/companion_fixture.h"
#include "model/billing_rule.h"

namespace {

// The rows of a query, each as its fields joined by '|', rows by '\n'.
std::string requete(const std::string& fichier, const std::string& sql) {
  sqlite3* b = nullptr;
  if (sqlite3_open_v2(fichier.c_str(), &b, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(b);
    return "(pas de base)";
  }
  std::string r;
  auto ligne = [](void* p, int n, char** v, char**) {
    auto& s = *static_cast<std::string*>(p);
    for (int i = 0; i < n; ++i) {
      if (i) s += '|';
      s += v[i] ? v[i] : "NULL";
    }
    s += '\n';
    return 0;
  };
  char* erreur = nullptr;
  if (sqlite3_exec(b, sql.c_str(), ligne, &r, &erreur) != SQLITE_OK) {
    r = std::string("(erreur) ") + erreur;
    sqlite3_free(erreur);
  }
  sqlite3_close(b);
  return r;
}

}  // namespace

TEST(SqliteExport, TheDatabaseHoldsEveryTableWithKeysThatHold) {
  Travail w;
  auto t = jeu_de_base();
  ecriretexte(t->comites[1].ville, "N\x82" "ancy");  // CP850 é
  ajoute(*t, unecommande(GENRE_SPECTACLE, 7, 9, 1, {1, 1, 25}, 'a'));  // names nothing
  t->comites[0].listecomm[t->comites[0].nbcomm++] = 40;               // no such order
  enregistrer(*t, w.f);
  const std::string db = w.racine.sous("copie/billetterie.db");
  Execution r = w.donnees({"exporter", "--sqlite", "copie/billetterie.db"});
  ASSERT_EQ(r.statut, 0) << r.erreurs;
  EXPECT_EQ(r.ecrit, "Base SQLite ecrite : copie/billetterie.db\n");
  // Nothing but the database beside it.
  EXPECT_EQ(contenu(w.racine.sous("copie")).size(), 1u);

  EXPECT_EQ(requete(db, "PRAGMA integrity_check"), "ok\n");
  EXPECT_EQ(requete(db, "PRAGMA foreign_key_check"), "");
  EXPECT_EQ(requete(db, "SELECT (SELECT count(*) FROM spectacles), (SELECT count(*) FROM sorties),"
                        " (SELECT count(*) FROM comites), (SELECT count(*) FROM commandes),"
                        " (SELECT count(*) FROM factures), (SELECT count(*) FROM commandes_comite)"),
            "2|1|2|4|2|4\n");
  EXPECT_EQ(requete(db, "SELECT ville FROM comites ORDER BY numero"), "Tours\nN\xC3\xA9" "ancy\n");
  // A join through the keys; the order that names nothing has NULLs and
  // keeps its stored numbers.
  EXPECT_EQ(requete(db, "SELECT m.numero, c.nom, COALESCE(s.nom, o.nom), m.ce_stocke, "
                        "m.numspectsort FROM commandes m LEFT JOIN comites c ON c.numero = m.ce "
                        "LEFT JOIN spectacles s ON s.numero = m.spectacle LEFT JOIN sorties o ON "
                        "o.numero = m.sortie ORDER BY m.numero"),
            "0|CE Alpha|Cyrano, \"le retour\"|0|0\n1|CE \"Beta\"|Chambord|1|0\n"
            "2|CE Alpha|Concert|0|1\n3|NULL|NULL|7|9\n");
  EXPECT_EQ(requete(db, "SELECT commande, commande_stockee FROM commandes_comite WHERE ce = 0 "
                        "ORDER BY rang"),
            "0|0\n2|2\nNULL|40\n");

  // The invoice lines are the rule's, line for line.
  std::string attendu;
  for (int32_t i = 0; i < t->finfact; ++i)
    for (const LigneFacture& l :
         facturation(*t, t->factures[i].ce, t->factures[i].mois, t->factures[i].annee).lignes)
      attendu += std::to_string(i) + "|" + std::to_string(l.numero) + "|" +
                 std::to_string(l.prix) + "|" + std::to_string(l.total) + "\n";
  EXPECT_FALSE(attendu.empty());
  EXPECT_EQ(requete(db, "SELECT facture, commande, prix, total FROM lignes_facture "
                        "ORDER BY facture, rang"),
            attendu);
  // Each invoice's amount is the sum of its lines.
  EXPECT_EQ(requete(db, "SELECT f.numero FROM factures f WHERE f.montant <> (SELECT "
                        "COALESCE(sum(total), 0) FROM lignes_factures WHERE facture = f.numero)"),
            "");
}

TEST(SqliteExport, AFailedExportLeavesTheEarlierDatabaseAndNoTemporary) {
  Travail w;
  enregistrer(*jeu_de_base(), w.f);
  ASSERT_EQ(w.donnees({"exporter", "--sqlite", "b.db"}).statut, 0);
  const std::string avant = lis_fichier(w.racine.sous("b.db"));
  struct stat st;
  ASSERT_EQ(::stat(w.racine.sous("b.db").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0666 & ~[] { const mode_t m = ::umask(0); ::umask(m); return m; }());

  // Data that a load refuses: nothing written.
  ecris_fichier(w.fichier(5), "1\n");
  Execution r = w.donnees({"exporter", "--sqlite", "b.db"});
  EXPECT_NE(r.statut, 0);
  EXPECT_EQ(lis_fichier(w.racine.sous("b.db")), avant);

  // A directory that cannot be written: access refused, code 5.
  enregistrer(*jeu_de_base(), w.f);
  std::filesystem::create_directories(w.racine.sous("ferme"));
  ::chmod(w.racine.sous("ferme").c_str(), 0555);
  if (::geteuid() != 0) {
    r = w.donnees({"exporter", "--sqlite", "ferme/b.db"});
    EXPECT_EQ(r.statut, 5) << r.erreurs;
    EXPECT_EQ(r.erreurs.find("billetterie-donnees : ferme/b.db.nouveau : acces refuse"), 0u)
        << r.erreurs;
  }
  ::chmod(w.racine.sous("ferme").c_str(), 0755);
  EXPECT_TRUE(contenu(w.racine.sous("ferme")).empty());
  EXPECT_EQ(contenu(w.racine.chemin()).count("b.db.nouveau"), 0u);

  r = w.donnees({"exporter", "--sqlite", "b.db", "csv"});
  EXPECT_EQ(r.statut, 2);
  EXPECT_NE(r.erreurs.find("exporter --sqlite FICHIER ne prend pas de dossier en plus"),
            std::string::npos);
}
