// billetterie-donnees verifier on sets saved by the program and on sets
// with one fault each: its lines, its summary and its status, the data
// files left as they were.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <functional>

#include "support/companion_fixture.h"
#include "dataset/read_set.h"
#include "store/commit_record.h"
#include "support/simulated_disk.h"

namespace {

// The summary line; the counts of the base set unless others are given.
std::string bilan(int problemes, std::array<const char*, 5> c = {"2", "2", "3", "2", "1"}) {
  // The counts are text, not numbers, so that a case can give "?" where they could not be read.
  // They come in the order of the counts file: shows, councils, orders, invoices, outings. With no
  // problem the line ends in ", donnees saines."; bilan(1) ends in "2 facture(s), 1 sortie(s) ; 1
  // probleme(s)." instead.
  return std::string("Bilan : ") + c[0] + " spectacle(s), " + c[1] + " comite(s), " + c[2] +
         " commande(s), " + c[3] + " facture(s), " + c[4] + " sortie(s) ; " +
         std::to_string(problemes) + " probleme(s)" + (problemes ? "." : ", donnees saines.") +
         "\n";
}

}  // namespace

// The set is typed in through the program's own menus instead of being built in memory, so this
// also ties together what the program saves and what the companion accepts. Each figure in the CSV
// below can be traced back to a line of the input.
TEST(Verifier, ASetSavedByTheProgramIsSound) {
  Travail w;
  const std::string entree =
      "1\nLe Cid\nParis\n1\n6\n30\n10\n20\n5\n15\n3\n10\n\n"  // a show
      "12\nChambord\nBlois\n10\n20\n30\n\n"                   // an outing
      "3\nCE Alpha\n1, rue X\nTours\n37000\n\n"               // a council
      "5\na\n0\n0\nb\n4\n1\n5\n30\n\n"                        // 4 seats b at the show
      "5\nb\n0\n0\nc\n2\n5\n30\n\n"                           // the outing, category u
      "7\n0\n6\n30\n\n"                                       // June bills May: 4 x 15 + 30
      "10\n\n0\n\n";
  // An ASSERT, since nothing below means anything if the program did not save its set.
  ASSERT_EQ(lance(entree, w.racine.chemin()).statut, 0);
  // Taken once and compared only at the end, so it covers the verifier and the exporter runs
  // together.
  const auto avant = contenu(w.kel);

  Execution r = w.donnees({"verifier"});
  EXPECT_EQ(r.ecrit, bilan(0, {"1", "1", "2", "1", "1"}));
  EXPECT_EQ(r.erreurs, "");
  EXPECT_EQ(r.statut, 0);

  r = w.donnees({"exporter", "export"});
  EXPECT_EQ(r.statut, 0) << r.erreurs;
  const auto csv = contenu(w.racine.sous("export"));
  EXPECT_EQ(csv.size(), 5u);
  // The input gives seats and then price for each category: 10 at 20, 5 at 15, 3 at 10. The order
  // for 4 seats in b leaves 5 - 4 = 1 in resteb, and the other two categories stay full.
  EXPECT_EQ(csv.at("spectacles.csv"),
            "numero,nom,lieu,jour,mois,annee,prixa,prixb,prixc,restea,totala,resteb,totalb,"
            "restec,totalc\r\n0,Le Cid,Paris,1,6,30,20,15,10,10,10,1,5,3,3\r\n");
  // The outing order shows 1 place although no number was typed for it, and its category is stored
  // as the letter c, which stands for the price prixu.
  EXPECT_EQ(csv.at("commandes.csv"),
            "numero,genre,ce,numspectsort,nbplaces,jour,mois,annee,reserve,categorie,nomce,"
            "nomspectsort\r\n"
            "0,1,0,0,4,1,5,30,0,b,CE Alpha,Le Cid\r\n"
            "1,2,0,0,1,2,5,30,0,c,CE Alpha,Chambord\r\n");
  EXPECT_EQ(csv.at("comites.csv"),
            "numero,nom,adresse,ville,code,listecomm,nbcomm\r\n"
            "0,CE Alpha,\"1, rue X\",Tours,37000,0 1,2\r\n");
  // The amount is 4 x 15 = 60 for the show plus 30 for the outing at prixu, so 90. The invoice is
  // dated month 6 and bills the orders of month 5.
  EXPECT_EQ(csv.at("factures.csv"),
            "numero,ce,montant,mois,annee,nomce,moiscommandes,anneecommandes\r\n"
            "0,0,90,6,30,CE Alpha,5,30\r\n");
  EXPECT_EQ(contenu(w.kel), avant);
}

// Each case starts from the sound base set and puts one fault in it, either in the tables before
// the save or in the files after it. The whole output is compared, so a change that upsets a
// second rule must either repair it in the same step or list the extra line: slot value 3 in a
// council's list, for instance, gives both a bad reference and a list that differs from the
// orders.
TEST(Verifier, ReportsEachKindOfProblemOnALineOfItsOwn) {
  using Tables_ = std::function<void(Tables&)>;
  using Fichiers_ = std::function<void(const Travail&)>;
  // Without readable counts there is no telling how many records each table holds, so the summary
  // shows five question marks and the missing or short counts file is the only problem listed.
  const std::string inconnus = bilan(1, {"?", "?", "?", "?", "?"});
  const struct {
    const char* cas;
    Tables_ tables;     // changes before the save
    Fichiers_ fichiers; // changes to the saved files
    std::string attendu_affiche;
    // Most faults are problems and give 1. The sound set and the cases that yield only notes set 0
    // explicitly, since a note does not make the set unsound.
    int statut = 1;
  } cas[] = {
      {"the sound set", {}, {}, bilan(0), 0},
      {"the counts file missing",
       {},
       [](const Travail& w) { ::unlink(w.fichier(5).c_str()); },
       "probleme : " + nom_donnees(5) + " : fichier absent\n" + inconnus},
      {"the counts file short",
       {},
       [](const Travail& w) { ecris_fichier(w.fichier(5), nombres(2, 2, 3, 2, 1).substr(0, 19)); },
       "probleme : " + nom_donnees(5) + " : fichier trop court, 19 octets au lieu de 20\n" +
           inconnus},
      {"counts outside 0 to 513",
       {},
       [](const Travail& w) { ecris_fichier(w.fichier(5), nombres(-1, 2, 3, 2, 514)); },
       "probleme : " + nom_donnees(5) +
           " : finspect = -1, hors de 0 a 513\n"
           "probleme : " +
           nom_donnees(5) + " : finsort = 514, hors de 0 a 513\n" +
           bilan(2, {"-1", "2", "3", "2", "514"})},
      {"the invoices file missing",
       {},
       [](const Travail& w) { ::unlink(w.fichier(3).c_str()); },
       "probleme : " + nom_donnees(3) + " : fichier absent\n" + bilan(1)},
      {"the orders file one byte short",
       {},
       [](const Travail& w) { ::truncate(w.fichier(2).c_str(), 3 * taille_enregistrement(2) - 1); },
       "probleme : " + nom_donnees(2) +
           " : fichier trop court, 101 octets au lieu de 102 pour "
           "fincomm = 3\n" +
           bilan(1)},
      {"a directory for the outings file",
       {},
       [](const Travail& w) {
         ::unlink(w.fichier(4).c_str()), ::mkdir(w.fichier(4).c_str(), 0755);
       },
       "probleme : " + nom_donnees(4) + " : pas un fichier ordinaire\n" + bilan(1)},
      {"the shows file read-only",
       {},
       [](const Travail& w) { ::chmod(w.fichier(0).c_str(), 0444); },
       "probleme : " + nom_donnees(0) +
           " : lecture seule (aucun droit d ecriture), un chargement le "
           "refuse\n" +
           bilan(1)},
      {"a table file longer than its count, a note",
       {},
       [](const Travail& w) {
         // One whole extra record: 3 orders of 34 bytes make 102, and 34 more make 136. Surplus
         // bytes only earn a note, where a file one byte short is a problem.
         ecris_fichier(w.fichier(2),
                       lis_fichier(w.fichier(2)) + std::string(taille_enregistrement(2), 'x'));
       },
       "note : " + nom_donnees(2) + " : 136 octets, 34 de plus que les 102 de fincomm = 3\n" +
           bilan(0),
       0},
      {"an order's council",
       [](Tables& t) {
         // Councils are numbered 0 and 1, so 2 is the first value that names none. Order 1 was the
         // only one of council 1, so its list is emptied as well, or a mismatch between list and
         // orders would be reported too. The slot goes back to 0 because a nonzero slot past
         // nbcomm gets a note.
         t.commandes[1].ce = 2, t.comites[1].nbcomm = 0, t.comites[1].listecomm[0] = 0;
       },
       {},
       "probleme : commande 1 : ce = 2 ne designe aucun comite (fince = 2)\n" + bilan(1)},
      {"an order's show",
       [](Tables& t) { t.commandes[0].numero = 2, t.spectacles[0].restea = 100; },
       {},
       "probleme : commande 0 : numero = 2 ne designe aucun spectacle (finspect = 2)\n" + bilan(1)},
      {"an order's outing",
       [](Tables& t) { t.commandes[1].numero = -1; },
       {},
       "probleme : commande 1 : numero = -1 ne designe aucune sortie (finsort = 1)\n" + bilan(1)},
      {"an order's genre",
       [](Tables& t) { t.commandes[1].genre = 0; },
       {},
       "probleme : commande 1 : genre = 0, ni 1 (spectacle) ni 2 (sortie)\n" + bilan(1)},
      {"an order's letter",
       [](Tables& t) { t.commandes[1].categorie = 'x'; },
       {},
       "probleme : commande 1 : categorie = 'x', ni a, ni b, ni c\n" + bilan(1)},
      {"an order's letter, a byte over 127",
       [](Tables& t) { t.commandes[1].categorie = '\xE9'; },
       {},
       "probleme : commande 1 : categorie = code 233, ni a, ni b, ni c\n" + bilan(1)},
      {"a council's list count",
       [](Tables& t) { t.comites[1].nbcomm = 514; },
       {},
       "probleme : comite 1 : nbcomm = 514, hors de 0 a 513\n" + bilan(1)},
      {"a council's list slot",
       [](Tables& t) { t.comites[0].listecomm[1] = 3; },
       {},
       "probleme : comite 0 : listecomm[1] = 3 ne designe aucune commande (fincomm = 3)\n"
       "probleme : comite 0 : listecomm tient [0 3] au lieu de [0 2], ses commandes dans "
       "l ordre croissant\n" +
           bilan(2)},
      {"a council's list out of order",
       [](Tables& t) { t.comites[0].listecomm[0] = 2, t.comites[0].listecomm[1] = 0; },
       {},
       "probleme : comite 0 : listecomm tient [2 0] au lieu de [0 2], ses commandes dans "
       "l ordre croissant\n" +
           bilan(1)},
      {"remaining seats that do not add up",
       [](Tables& t) { t.spectacles[0].resteb = 49; },
       {},
       "probleme : spectacle 0 : resteb = 49 au lieu de 50 (totalb = 50 moins 0 places "
       "commandees)\n" +
           bilan(1)},
      {"remaining seats below 0",
       [](Tables& t) { t.spectacles[1].totalc = 1, t.spectacles[1].restec = -1; },
       {},
       "probleme : spectacle 1 : restec = -1, en dessous de 0\n" + bilan(1)},
      {"an outing order of 3 places, a note",
       [](Tables& t) { t.commandes[1].nbplaces = 3; },
       {},
       "note : commande 1 : nbplaces = 3 pour une sortie, au lieu de 1\n" + bilan(0),
       0},
      {"an outing order of 0 places, one note",
       [](Tables& t) { t.commandes[1].nbplaces = 0; },
       {},
       "note : commande 1 : nbplaces = 0 pour une sortie, au lieu de 1\n" + bilan(0),
       0},
      {"show orders of 0 and of -4 places, notes",
       [](Tables& t) {
         // Order 0 had taken 4 of the 100 seats in a. With 0 places ordered, restea must return to
         // 100, or the seats would no longer add up and a problem would join the note.
         t.commandes[0].nbplaces = 0, t.spectacles[0].restea = 100;
         // The sum uses the signed number of places: totalc is 5, and 5 - (-4) = 9, so restec = 9
         // is what the check expects even though it exceeds the total.
         t.commandes[2].nbplaces = -4, t.spectacles[1].restec = 9;
       },
       {},
       "note : commande 0 : nbplaces = 0, aucune place commandee\n"
       "note : commande 2 : nbplaces = -4, aucune place commandee\n" +
           bilan(0),
       0},
      {"a council's slots past its count, a note",
       [](Tables& t) { t.comites[0].listecomm[5] = 7, t.comites[0].listecomm[512] = -1; },
       {},
       "note : comite 0 : 2 case(s) de listecomm au-dela de nbcomm = 2 ne valent pas 0, la "
       "premiere listecomm[5] = 7\n" +
           bilan(0),
       0},
      {"a council's slot right after its count, next to a problem",
       [](Tables& t) { t.comites[1].listecomm[1] = 2, t.commandes[2].ce = 1; },
       {},
       "probleme : comite 0 : listecomm tient [0 2] au lieu de [0], ses commandes dans l ordre "
       "croissant\n"
       "probleme : comite 1 : listecomm tient [1] au lieu de [1 2], ses commandes dans l ordre "
       "croissant\n"
       "note : comite 1 : 1 case(s) de listecomm au-dela de nbcomm = 1 ne valent pas 0, la "
       "premiere listecomm[1] = 2\n" +
           bilan(2)},
      {"an invoice's council",
       [](Tables& t) { t.factures[1].ce = 7; },
       {},
       "probleme : facture 1 : ce = 7 ne designe aucun comite (fince = 2)\n" + bilan(1)},
  };
  for (const auto& c : cas) {
    Travail w;
    auto t = jeu_de_base();
    // An empty std::function throws when called, so a case that leaves out either step must be
    // tested for here and below.
    if (c.tables) c.tables(*t);
    enregistrer(*t, w.f);
    // Comes after the save, which would otherwise write over the damage.
    if (c.fichiers) c.fichiers(w);
    // Taken after the damage, so the comparison at the end shows that verifier repaired nothing as
    // well as broke nothing.
    const auto avant = contenu(w.kel);

    Execution r = w.donnees({"verifier"});
    EXPECT_EQ(r.ecrit, c.attendu_affiche) << c.cas;
    EXPECT_EQ(r.statut, c.statut) << c.cas;
    // Problems found in the data are verifier's result and go to standard output; standard error
    // stays empty even when the status is 1.
    EXPECT_EQ(r.erreurs, "") << c.cas;
    EXPECT_EQ(contenu(w.kel), avant) << c.cas;
  }
}

// What the program's next open refuses before it reads anything: verifier
// reports it as a problem, exporter stops with the load's own code and
// writes nothing, and neither changes a byte of the data directory.
TEST(Companion, WhatTheNextOpenRefusesIsAProblemAndStopsTheExportWithTheLoadsCode) {
  // The commit record of a save whose six files are all renamed already.
  auto journal_du_jeu = [](const Travail& w) {
    // Built with the store's own functions, so that the record is valid and only what each case
    // does afterwards can be at fault. The bytes of every file are entered as they stand on disk,
    // and the seal comes last, once all the entries are in.
    Journal j = journal_vide();
    for (int i = 0; i < NB_FICHIERS; ++i) {
      const std::string octets = lis_fichier(w.fichier(i));
      inscrit(j, i, octets.data(), octets.size());
    }
    scelle(j);
    // The record goes to disk as the raw bytes of the structure. The length is passed explicitly
    // because those bytes may contain zeros, at which a plain C string would stop.
    return std::string(reinterpret_cast<const char*>(&j), sizeof j);
  };
  const struct {
    const char* cas;
    std::function<void(const Travail&)> prepare;
    // Serves twice: as the status of exporter and as that of the program's own load, which must
    // agree. The verifier, by contrast, gives 1 whatever the cause.
    int code;
    std::string nom;
    std::string cause;
  } cas[] = {
      {"a waiting record, then a byte of a data file changed by hand",
       [&](const Travail& w) {
         // The record has to be written while the councils file is still intact. Made after the
         // change, it would describe the altered bytes and match them.
         ecris_fichier(w.kel + "/journal.bin", journal_du_jeu(w));
         std::string octets = lis_fichier(w.fichier(1));
         // Flips a single bit and keeps the length, so a comparison of sizes alone would not
         // notice it.
         octets[5] ^= 1;
         ecris_fichier(w.fichier(1), octets);
       },
       109, "fcomites.txt", "ne correspond pas au journal d enregistrement"},
      {"a waiting record, a directory under a temporary name",
       [&](const Travail& w) {
         // The record matches the files here, so the expected code is 102 for the directory in the
         // way and not 109 for a mismatch.
         ecris_fichier(w.kel + "/journal.bin", journal_du_jeu(w));
         ::mkdir(w.temporaire(2).c_str(), 0755);
       },
       102, "fcommandes.txt.nouveau", "pas un fichier ordinaire"},
      {"a directory under a temporary name",
       [](const Travail& w) { ::mkdir(w.temporaire(1).c_str(), 0755); }, 102,
       "fcomites.txt.nouveau", "pas un fichier ordinaire"},
      {"a directory for the commit record",
       [](const Travail& w) { ::mkdir((w.kel + "/journal.bin").c_str(), 0755); }, 102,
       "journal.bin", "pas un fichier ordinaire"},
      {"a commit record that does not check",
       [](const Travail& w) { ecris_fichier(w.kel + "/journal.bin", std::string(212, 'x')); }, 108,
       "journal.bin", "journal d enregistrement illisible ou abime"},
  };
  for (const auto& c : cas) {
    Travail w;
    enregistrer(*jeu_de_base(), w.f);
    // Called without a test for emptiness: each case of this table has to supply the step.
    c.prepare(w);
    const auto avant = contenu(w.kel);

    Execution r = w.donnees({"verifier"});
    // The summary keeps the usual counts, with no question marks: verifier reports the refusal and
    // still goes on to read the tables, in which it finds nothing else.
    EXPECT_EQ(r.ecrit, "probleme : " + c.nom + " : " + c.cause + ", un chargement le refuse\n" +
                            bilan(1))
        << c.cas;
    EXPECT_EQ(r.erreurs, "") << c.cas;
    EXPECT_EQ(r.statut, 1) << c.cas;

    r = w.donnees({"exporter", "export"});
    EXPECT_EQ(r.statut, c.code) << c.cas;
    EXPECT_EQ(r.ecrit, "") << c.cas;
    EXPECT_EQ(r.erreurs, "billetterie-donnees : Informatique/Kelvora/" + c.nom + " : " + c.cause +
                             " (code " + std::to_string(c.code) + ")\n")
        << c.cas;
    // Not even the target folder may exist, so the refusal has to come before exporter creates it.
    EXPECT_FALSE(std::filesystem::exists(w.racine.sous("export"))) << c.cas;
    EXPECT_EQ(contenu(w.kel), avant) << c.cas;

    // The program's load stops on it with that same code.
    EXPECT_EQ(lance("11\n\n0\n\n", w.racine.chemin()).statut, c.code) << c.cas;
    // The refused load must also leave everything in place, the waiting record and the odd
    // directory included.
    EXPECT_EQ(contenu(w.kel), avant) << c.cas;
  }
}

// What billetterie-donnees reads is checked on the file it opened: a FIFO
// put under a name after the name was examined is no regular file, found
// at once, where the read waited for a writer forever.
TEST(Companion, AFifoPutUnderANameAfterItsCheckIsNoRegularFile) {
  // Both cases expect the same code but reach it by different ways: the counts file is faulted as
  // one file of a set that was read, the commit record stops the reading of the set itself.
  const struct {
    const char* cas;
    std::string nom;
    bool journal;  // a commit record waits, its files all renamed already
  } cas[] = {
      {"the counts file", "nombres.txt", false},
      {"the commit record", "journal.bin", true},
  };
  for (const auto& c : cas) {
    Travail w;
    enregistrer(*jeu_de_base(), w.f);
    // A record that matches the saved files, so that the FIFO is the only reason left for a
    // refusal.
    if (c.journal) {
      Journal j = journal_vide();
      for (int i = 0; i < NB_FICHIERS; ++i) {
        const std::string octets = lis_fichier(w.fichier(i));
        inscrit(j, i, octets.data(), octets.size());
      }
      scelle(j);
      ecris_fichier(w.kel + "/journal.bin", std::string(reinterpret_cast<const char*>(&j), sizeof j));
    }
    SystemeEspionne sys;
    // Set up before lisjeu runs, because the swap has to happen during the reading, through the
    // system object handed to it.
    tube_a_la_place(sys, c.nom);
    // The reading runs in a child process and hands back a single number, so the two kinds of
    // result are folded into one code inside the lambda.
    const int code = dans_un_enfant([&] {
      const JeuLu j = lisjeu(w.f, sys);
      // A refusal of the whole set comes first; only without one is the file itself asked for its
      // fault.
      if (j.refus) return j.refus->code;
      // The five tables are files 0 to 4, so NB_TABLES is the index of the counts file.
      const auto d = defaut_fichier(j, NB_TABLES);
      // 0 means that no fault was noticed, which the comparison with 102 below turns into a
      // failure.
      return d ? d->code : 0;
    });
    EXPECT_EQ(code, 102) << c.cas;
  }
}
