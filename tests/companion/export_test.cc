// billetterie-donnees exporter: the five CSV files of a small set, byte for
// byte; references that name nothing; every failure with its code and its
// one line, nothing written.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <map>

#include "support/companion_fixture.h"

namespace {

const std::map<std::string, std::string> ATTENDU = {
    {"spectacles.csv",
     "numero,nom,lieu,jour,mois,annee,prixa,prixb,prixc,restea,totala,resteb,totalb,restec,"
     "totalc\r\n"
     "0,\"Cyrano, \"\"le retour\"\"\",Th\xC3\xA9\xC3\xA2tre du Ch\xC3\xA2telet,12,6,25,30,20,"
     "10,96,100,50,50,20,20\r\n"
     "1,Concert,\"Salle\r\nPleyel\",1,2,25,40,30,20,10,10,10,10,3,5\r\n"},
    {"sorties.csv",
     "numero,reserve,nom,lieu,prixa,prixe,prixu\r\n"
     "0,0,Chambord,\"Blois\n(Loir-et-Cher)\",10,20,30\r\n"},
    {"comites.csv",
     "numero,nom,adresse,ville,code,listecomm,nbcomm\r\n"
     "0,CE Alpha,\"1, rue de la Paix\",Tours,37000,0 2,2\r\n"
     "1,\"CE \"\"Beta\"\"\",2 place Stanislas,Nancy,54000,1,1\r\n"},
    {"commandes.csv",
     "numero,genre,ce,numspectsort,nbplaces,jour,mois,annee,reserve,categorie,nomce,"
     "nomspectsort\r\n"
     "0,1,0,0,4,1,5,25,0,a,CE Alpha,\"Cyrano, \"\"le retour\"\"\"\r\n"
     "1,2,1,0,1,3,2,25,0,b,\"CE \"\"Beta\"\"\",Chambord\r\n"
     "2,1,0,1,2,15,12,24,0,c,CE Alpha,Concert\r\n"},
    {"factures.csv",
     "numero,ce,montant,mois,annee,nomce,moiscommandes,anneecommandes\r\n"
     "0,1,20,3,25,\"CE \"\"Beta\"\"\",2,25\r\n"
     "1,0,40,1,25,CE Alpha,12,24\r\n"},
};

const std::string FICHIERS_ECRITS =
    " : spectacles.csv sorties.csv comites.csv commandes.csv factures.csv\n";

}  // namespace

TEST(Exporter, WritesTheFiveTablesAsCsvAndLeavesTheDataAlone) {
  Travail w;
  enregistrer(*jeu_de_base(), w.f);
  // Read only: an export asks for no write access.
  ::chmod(w.fichier(5).c_str(), 0444);
  const auto avant = contenu(w.kel);

  // A directory that does not exist yet, two levels deep.
  Execution r = w.donnees({"exporter", "sortie/csv"});
  EXPECT_EQ(r.statut, 0) << r.erreurs;
  EXPECT_EQ(r.ecrit, "Fichiers ecrits dans sortie/csv/" + FICHIERS_ECRITS);
  EXPECT_EQ(r.erreurs, "");
  EXPECT_EQ(contenu(w.racine.sous("sortie/csv")), ATTENDU);
  EXPECT_EQ(contenu(w.kel), avant);

  // Again over longer files of the same names: each is replaced whole, and
  // nothing else in the directory changes.
  ecris_fichier(w.racine.sous("sortie/csv/spectacles.csv"), std::string(5000, 'z'));
  ecris_fichier(w.racine.sous("sortie/csv/autre.txt"), "a garder");
  r = w.donnees({"exporter", "sortie/csv/"});
  EXPECT_EQ(r.statut, 0) << r.erreurs;
  auto attendu = ATTENDU;
  attendu["autre.txt"] = "a garder";
  EXPECT_EQ(contenu(w.racine.sous("sortie/csv")), attendu);
}

TEST(Exporter, ReferencesThatNameNothingGiveEmptyNames) {
  Travail w;
  auto t = jeu_de_base();
  t->commandes[1].ce = 9, t->commandes[1].numero = 1;  // no such council, no such outing
  t->commandes[2].genre = 3;                            // neither a show nor an outing
  t->comites[0].nbcomm = -1;                            // lists no slot
  t->factures[0].ce = -2, t->factures[0].mois = 13;     // no council, no month before
  t->factures[1].annee = 0;                             // January of 0 bills December of -1
  // Elsewhere than the working directory's data directory.
  const std::string ailleurs = w.racine.sous("ailleurs");
  std::filesystem::create_directory(ailleurs);
  enregistrer(*t, fichiers_dans(ailleurs + "/"));

  Execution r = w.donnees({"--dossier=" + ailleurs, "exporter", "x"});
  EXPECT_EQ(r.statut, 0) << r.erreurs;
  const auto csv = contenu(w.racine.sous("x"));
  EXPECT_EQ(csv.at("commandes.csv"),
            "numero,genre,ce,numspectsort,nbplaces,jour,mois,annee,reserve,categorie,nomce,"
            "nomspectsort\r\n"
            "0,1,0,0,4,1,5,25,0,a,CE Alpha,\"Cyrano, \"\"le retour\"\"\"\r\n"
            "1,2,9,1,1,3,2,25,0,b,,\r\n"
            "2,3,0,1,2,15,12,24,0,c,CE Alpha,\r\n");
  EXPECT_EQ(csv.at("comites.csv"),
            "numero,nom,adresse,ville,code,listecomm,nbcomm\r\n"
            "0,CE Alpha,\"1, rue de la Paix\",Tours,37000,,-1\r\n"
            "1,\"CE \"\"Beta\"\"\",2 place Stanislas,Nancy,54000,1,1\r\n");
  EXPECT_EQ(csv.at("factures.csv"),
            "numero,ce,montant,mois,annee,nomce,moiscommandes,anneecommandes\r\n"
            "0,-2,20,13,25,,,\r\n"
            "1,0,40,1,0,CE Alpha,12,-1\r\n");
}

// Each failure: its code as the status, one line on standard error, nothing
// on standard output, the data files and the target left as they were.
TEST(Companion, AFileThatCannotBeReadStopsWithItsCode) {
  int verrou = -1;
  auto tiens_verrou = [&](const Travail& w) {
    verrou = ::open(w.kel.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(::flock(verrou, LOCK_EX | LOCK_NB), 0);
  };
  const std::string E = "billetterie-donnees : ";
  const struct {
    const char* cas;
    std::function<void(const Travail&)> prepare;
    std::vector<std::string> arguments;
    int code;
    std::string erreur;
  } cas[] = {
      {"verifier without the data directory",
       [](const Travail& w) { std::filesystem::remove_all(w.kel); },
       {"verifier"},
       3,
       E + "Informatique/Kelvora/ : dossier absent (code 3)\n"},
      {"exporter from a directory that does not exist",
       {},
       {"exporter", "x", "--dossier", "nulle/part"},
       3,
       E + "nulle/part/ : dossier absent (code 3)\n"},
      {"verifier while another instance holds the lock",
       tiens_verrou,
       {"verifier"},
       5,
       E + "Informatique/Kelvora/ : donnees verrouillees par une autre instance (code 5)\n"},
      {"exporter while another instance holds the lock",
       tiens_verrou,
       {"exporter", "x"},
       5,
       E + "Informatique/Kelvora/ : donnees verrouillees par une autre instance (code 5)\n"},
      {"exporter without the counts file",
       [](const Travail& w) { ::unlink(w.fichier(5).c_str()); },
       {"exporter", "x"},
       2,
       E + "Informatique/Kelvora/" + nom_donnees(5) + " : fichier absent (code 2)\n"},
      {"exporter without the invoices file",
       [](const Travail& w) { ::unlink(w.fichier(3).c_str()); },
       {"exporter", "x"},
       2,
       E + "Informatique/Kelvora/" + nom_donnees(3) + " : fichier absent (code 2)\n"},
      {"exporter with the orders file one byte short",
       [](const Travail& w) { ::truncate(w.fichier(2).c_str(), 3 * taille_enregistrement(2) - 1); },
       {"exporter", "x"},
       100,
       E + "Informatique/Kelvora/" + nom_donnees(2) +
           " : fichier trop court, 101 octets au lieu de 102 "
           "pour fincomm = 3 (code 100)\n"},
      {"exporter with a count above 513",
       [](const Travail& w) { ecris_fichier(w.fichier(5), nombres(2, 2, 514, 2, 1)); },
       {"exporter", "x"},
       101,
       E + "Informatique/Kelvora/" + nom_donnees(5) +
           " : fincomm = 514, hors de 0 a 513 (code 101)\n"},
      {"exporter with a link for the outings file",
       [](const Travail& w) {
         ::unlink(w.fichier(4).c_str()), ::symlink(nom_donnees(1).c_str(), w.fichier(4).c_str());
       },
       {"exporter", "x"},
       102,
       E + "Informatique/Kelvora/" + nom_donnees(4) + " : pas un fichier ordinaire (code 102)\n"},
      {"exporter into a regular file",
       [](const Travail& w) { ecris_fichier(w.racine.sous("x"), "pas un dossier"); },
       {"exporter", "x"},
       102,
       E + "x : pas un dossier (code 102)\n"},
  };
  for (const auto& c : cas) {
    Travail w;
    enregistrer(*jeu_de_base(), w.f);
    if (c.prepare) c.prepare(w);
    const auto avant = contenu(w.racine.chemin());
    const auto donnees_avant = contenu(w.kel);

    Execution r = w.donnees(c.arguments);
    if (verrou >= 0) ::close(verrou), verrou = -1;
    EXPECT_EQ(r.statut, c.code) << c.cas;
    EXPECT_EQ(r.erreurs, c.erreur) << c.cas;
    EXPECT_EQ(r.ecrit, "") << c.cas;
    EXPECT_EQ(contenu(w.racine.chemin()), avant) << c.cas << ": something was created";
    EXPECT_EQ(contenu(w.kel), donnees_avant) << c.cas;
  }
}

// A CSV file replaced by the export gives its permission bits to the new
// one only when it belongs to the user who exports or to root: another
// user's file, planted open to all in a shared directory, gives nothing,
// and the new file is 0644 under the umask.
TEST(Exporter, AnotherUsersFileGivesItsModeToNobody) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to plant a file of another user";
  const mode_t masque = ::umask(022);
  ::umask(masque);
  const struct {
    const char* cas;
    uid_t proprietaire;
    mode_t droits, apres;
  } cas[] = {
      {"another user's file", 4343, 0666, static_cast<mode_t>(0644 & ~masque)},
      {"a file of the user's own", 0, 0600, 0600},
  };
  for (const auto& c : cas) {
    Travail w;
    enregistrer(*jeu_de_base(), w.f);
    const std::string csv = w.racine.sous("x/spectacles.csv");
    std::filesystem::create_directory(w.racine.sous("x"));
    ecris_fichier(csv, "=1+2\r\n");
    ::chown(csv.c_str(), c.proprietaire, c.proprietaire);
    ::chmod(csv.c_str(), c.droits);

    const Execution r = w.donnees({"exporter", "x"});
    EXPECT_EQ(r.statut, 0) << c.cas << r.erreurs;
    struct stat st;
    ASSERT_EQ(::lstat(csv.c_str(), &st), 0) << c.cas;
    EXPECT_EQ(st.st_uid, 0u) << c.cas;
    EXPECT_EQ(st.st_mode & 07777, c.apres) << c.cas;
  }
}
