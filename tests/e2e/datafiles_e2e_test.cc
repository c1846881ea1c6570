// The real program saving (choice 10) and loading (choice 11) in a working
// directory that holds Informatique/Kelvora/: the files it leaves, and the
// file-error stop with its exact output and exit status.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <filesystem>
#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <sstream>
#include <csignal>

#include "store/commit_record.h"
#include "model/records.h"
#include "store/save_names.h"
#include "support/data_dir.h"
#include "support/menu_text.h"
#include "support/program.h"

namespace {

using Comptes = std::array<int32_t, 5>;
using Travail = DossierDonnees;

// A set of files for these counts, each table file holding `en_plus`
// records more than its count; the bytes run through every value.
void ecris_jeu(const Travail& w, Comptes c, int en_plus = 0) {
  for (int i = 0; i < 5; ++i) {
    std::string octets((c[i] + en_plus) * taille_enregistrement(i), '\0');
    for (size_t k = 0; k < octets.size(); ++k) octets[k] = static_cast<char>(k * 7 + i);
    ecris_fichier(w.fichier(i), octets);
  }
  ecris_fichier(w.fichier(5), nombres(c[0], c[1], c[2], c[3], c[4]));
}

const std::string ANNULE =
    "billetterie : enregistrement annule, les fichiers de donnees sont restes tels qu ils etaient.\n";

// What a save past its commit point leaves over the set in w, before any
// rename: the councils changed, each new file under its temporary name,
// and the commit record that lists them.
std::map<std::string, std::string> save_en_attente(const Travail& w) {
  std::map<std::string, std::string> attente;
  Journal j = journal_vide();
  for (int i = 0; i < NB_FICHIERS; ++i) {
    std::string octets = lis_fichier(w.fichier(i));
    if (i == 1)
      for (char& o : octets) o = static_cast<char>(o ^ 1);
    inscrit(j, i, octets.data(), octets.size());
    attente[nom_temporaire(nom_fichier(i))] = octets;
  }
  scelle(j);
  attente[nom_journal()] = std::string(reinterpret_cast<const char*>(&j), sizeof j);
  return attente;
}

void ecris_dans(const Travail& w, const std::map<std::string, std::string>& fichiers) {
  for (const auto& [nom, octets] : fichiers) ecris_fichier(w.kel + "/" + nom, octets);
}

std::string arret(int code, const char* lieu) {
  return "Runtime error " + std::to_string(code) + " at 0x" + lieu + "\n  0x" +
         std::string(lieu, 5) + "000\n\n";
}

// Runs the program under a file size limit, in 512-byte blocks; the
// program ignores the limit's signal, so that a write past it fails.
Execution lance_sous_limite(const std::string& entree, const Travail& w, int blocs) {
  const std::string script = w.racine.sous("limite.sh");
  ecris_fichier(script, "#!/bin/sh\nulimit -f " + std::to_string(blocs) +
                            "\nexec " + BILLETTERIE_BIN + "\n");
  ::chmod(script.c_str(), 0755);
  return lance(entree, w.racine.chemin(), 10.0, script);
}

}  // namespace

TEST(DataFilesProgram, LoadThenSaveGivesBackTheSameBytes) {
  Travail w;
  ecris_jeu(w, {2, 1, 3, 1, 2}, 1);
  const auto avant = contenu(w.kel);
  Execution r = lance("11\n\n9\n\n10\n\n0\n\n", w.racine.chemin());
  EXPECT_EQ(r.statut, 0);
  EXPECT_EQ(r.ecrit, MENU + "cas11\n" + PAUSE + MENU +
                          "cas 9\nfinspect\n2\nfince\n1\nfincomm\n3\nfinfact\n1\nfinsort\n2\n" +
                          PAUSE + MENU + "cas10\n" + PAUSE + MENU + "cas 0\n" + PAUSE);
  // Each table file now holds exactly its count's records, every byte kept.
  const Comptes c = {2, 1, 3, 1, 2};
  auto apres = contenu(w.kel);
  ASSERT_EQ(apres.size(), 6u);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(apres[nom_fichier(i)],
              avant.at(nom_fichier(i)).substr(0, c[i] * taille_enregistrement(i)))
        << i;
  EXPECT_EQ(apres[nom_fichier(INDEX_NOMBRES)], avant.at(nom_fichier(INDEX_NOMBRES)));
}

TEST(DataFilesProgram, EveryFileErrorStopsWithItsCodeAndLeavesTheFilesAlone) {
  int verrou = -1;
  auto tiens_verrou = [&](const Travail& w) {
    verrou = ::open(w.kel.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(::flock(verrou, LOCK_EX | LOCK_NB), 0);
  };
  const Comptes jeu = {2, 1, 0, 0, 1};
  const struct {
    const char* cas;
    std::function<void(const Travail&)> prepare;
    const char* choix;
    int code;
    const char* lieu;
    int blocs = 0;  // a file size limit, when not 0
  } cas[] = {
      {"load without the data directory", [](const Travail& w) { std::filesystem::remove(w.kel); },
       "11", 3, "0040B001"},
      {"save without the data directory", [](const Travail& w) { std::filesystem::remove(w.kel); },
       "10", 3, "0040A001"},
      {"load without the counts file",
       [&](const Travail& w) { ecris_jeu(w, jeu), ::unlink(w.fichier(5).c_str()); }, "11", 2,
       "0040B603"},
      {"load without the invoices file, its count 0",
       [&](const Travail& w) { ecris_jeu(w, jeu), ::unlink(w.fichier(3).c_str()); }, "11", 2,
       "0040B403"},
      {"load with a read-only counts file",
       [&](const Travail& w) { ecris_jeu(w, jeu), ::chmod(w.fichier(5).c_str(), 0444); }, "11", 5,
       "0040B603"},
      {"save with a read-only councils file",
       [&](const Travail& w) { ecris_jeu(w, jeu), ::chmod(w.fichier(1).c_str(), 0400); }, "10", 5,
       "0040A203"},
      {"load while another instance holds the lock",
       [&](const Travail& w) { ecris_jeu(w, jeu), tiens_verrou(w); }, "11", 5, "0040B002"},
      {"save while another instance holds the lock",
       [&](const Travail& w) { ecris_jeu(w, jeu), tiens_verrou(w); }, "10", 5, "0040A002"},
      {"load with a 19-byte counts file",
       [&](const Travail& w) {
         ecris_jeu(w, jeu);
         ecris_fichier(w.fichier(5), nombres(0, 0, 0, 0, 0).substr(0, 19));
       },
       "11", 100, "0040B605"},
      {"load with the shows file one byte short",
       [&](const Travail& w) {
         ecris_jeu(w, jeu);
         ::truncate(w.fichier(0).c_str(), 2 * taille_enregistrement(0) - 1);
       },
       "11", 100, "0040B105"},
      {"load with a count above 513",
       [&](const Travail& w) {
         ecris_jeu(w, jeu);
         ecris_fichier(w.fichier(5), nombres(0, 0, 514, 0, 0));
       },
       "11", 101, "0040B606"},
      {"load with a directory for the outings file",
       [&](const Travail& w) {
         ecris_jeu(w, jeu), ::unlink(w.fichier(4).c_str()), ::mkdir(w.fichier(4).c_str(), 0755);
       },
       "11", 102, "0040B503"},
      {"save with a directory for the outings file",
       [&](const Travail& w) {
         ecris_jeu(w, jeu), ::unlink(w.fichier(4).c_str()), ::mkdir(w.fichier(4).c_str(), 0755);
       },
       "10", 102, "0040A503"},
      {"save with a link for the counts file",
       [&](const Travail& w) {
         ecris_jeu(w, jeu), ::unlink(w.fichier(5).c_str());
         ::symlink(nom_fichier(4), w.fichier(5).c_str());
       },
       "10", 102, "0040A603"},
      {"save with a directory under a temporary name",
       [&](const Travail& w) { ecris_jeu(w, jeu), ::mkdir(w.temporaire(1).c_str(), 0755); },
       "10", 102, "0040A20E"},
      {"load with a directory under a temporary name",
       [&](const Travail& w) { ecris_jeu(w, jeu), ::mkdir(w.temporaire(1).c_str(), 0755); },
       "11", 102, "0040B20E"},
      {"save past the file size limit, after a load",
       [&](const Travail& w) {
         ecris_jeu(w, {0, 100, 0, 0, 0});
       },
       "11\n\n10", 104, "0040A208", 200},
  };
  for (const auto& c : cas) {
    Travail w;
    c.prepare(w);
    const auto avant = contenu(w.kel);
    const std::string entree = std::string(c.choix) + "\n\n0\n\n";
    Execution r =
        c.blocs ? lance_sous_limite(entree, w, c.blocs) : lance(entree, w.racine.chemin());
    if (verrou >= 0) ::close(verrou), verrou = -1;

    const std::string avant_arret =
        c.blocs ? MENU + "cas11\n" + PAUSE + MENU + "cas10\n" : MENU + "cas" + c.choix + "\n";
    EXPECT_EQ(r.ecrit, avant_arret + arret(c.code, c.lieu)) << c.cas;
    EXPECT_EQ(r.statut, c.code) << c.cas;
    // A stop of a save says that the save did not happen; a name in the
    // way of the save's temporaries is named.
    std::string erreurs;
    if (std::string(c.lieu).find("20E") != std::string::npos)
      erreurs = "billetterie : Informatique/Kelvora/" + nom_temporaire(nom_fichier(1)) +
                " n est pas un fichier ordinaire et barre le chemin des donnees ; deplacez-le ou "
                "supprimez-le.\n";
    // Stopped before writing: the save says why in plain words.
    if (std::string(c.lieu) == "0040A001")
      erreurs += "billetterie : enregistrement annule, le dossier des donnees "
                 "Informatique/Kelvora/ n existe pas ; rien n a ete ecrit.\n";
    else if (std::string(c.lieu) == "0040A002")
      erreurs += "billetterie : enregistrement annule, une autre instance de billetterie ou de "
                 "billetterie-donnees enregistre ou lit ces donnees en ce moment ; rien n a ete "
                 "ecrit.\n";
    else if (c.lieu[4] == 'A')
      erreurs += ANNULE;
    EXPECT_EQ(r.erreurs, erreurs) << c.cas;
    EXPECT_EQ(contenu(w.kel), avant) << c.cas << ": files changed or a temporary left";
  }
}

// What a save left, as the next open finds it: the line of a completed
// save, or the stop and the lines of what stands in the way of one, in
// their place among the program's output (both outputs on one pipe here).
TEST(DataFilesProgram, ASaveLeftToCompleteIsToldInItsPlace) {
  const std::string D = "Informatique/Kelvora/";
  const std::string TERMINE = "billetterie : un enregistrement interrompu a ete termine.\n";
  const std::string INACHEVE =
      "billetterie : enregistrement valide mais inacheve, il sera termine a la prochaine "
      "ouverture des donnees.\n";
  const std::string ABIME =
      "billetterie : " + D + nom_journal() + " est illisible ou abime ; rien n a ete touche.\n";
  const std::string OBSTACLE = "billetterie : " + D + nom_temporaire(nom_journal()) +
                               " n est pas un fichier ordinaire et barre le chemin des donnees "
                               "; deplacez-le ou supprimez-le.\n";
  auto en_attente = [](const Travail& w) { ecris_dans(w, save_en_attente(w)); };
  auto journal_abime = [](const Travail& w) {
    ecris_fichier(w.kel + "/" + nom_journal(), "abime");
  };
  auto obstacle = [&](const Travail& w) {
    en_attente(w);
    ::mkdir((w.kel + "/" + nom_temporaire(nom_journal())).c_str(), 0755);
  };
  const struct {
    const char* cas;
    std::function<void(const Travail&)> prepare;
    const char* choix;
    int code;      // 0: the choice completes
    const char* lieu;
    std::string erreurs;
  } cas[] = {
      {"a load completes it", en_attente, "11", 0, "", TERMINE},
      {"a save completes it", en_attente, "10", 0, "", TERMINE},
      {"a load, the record damaged", journal_abime, "11", 108, "0040B70D", ABIME},
      {"a save, the record damaged", journal_abime, "10", 108, "0040A70D", ABIME},
      {"a load, the councils file matches neither set",
       [&](const Travail& w) { en_attente(w), ::unlink(w.temporaire(1).c_str()); }, "11", 109,
       "0040B20D",
       "billetterie : " + D + nom_fichier(1) + " ne correspond pas au journal " + D +
           nom_journal() + " ; rien n a ete touche.\n"},
      {"a load, a folder under the record's temporary name", obstacle, "11", 102, "0040B70E",
       OBSTACLE + INACHEVE},
      {"a save, a folder under the record's temporary name", obstacle, "10", 102, "0040A70E",
       OBSTACLE + INACHEVE},
  };
  for (const auto& c : cas) {
    Travail w;
    ecris_jeu(w, {2, 1, 0, 0, 1});
    c.prepare(w);
    const auto avant = contenu(w.kel);
    const Execution r = lance(std::string(c.choix) + "\n\n0\n\n", w.racine.chemin(), 10.0,
                              "/bin/sh", {"-c", "exec \"$0\" 2>&1", BILLETTERIE_BIN});
    const std::string trace = MENU + "cas" + c.choix + "\n";
    EXPECT_EQ(r.statut, c.code) << c.cas;
    if (c.code == 0) {
      EXPECT_EQ(r.ecrit, trace + c.erreurs + PAUSE + MENU + "cas 0\n" + PAUSE) << c.cas;
      EXPECT_EQ(contenu(w.kel).size(), 6u) << c.cas << ": the six files alone";
    } else {
      EXPECT_EQ(r.ecrit, trace + arret(c.code, c.lieu) + c.erreurs) << c.cas;
      EXPECT_EQ(contenu(w.kel), avant) << c.cas;
    }
  }
}

// Records that a file brought, with numbers beyond their tables: every
// display, an order and an invoice run against them without a fault.
TEST(DataFilesProgram, ReferencesBeyondTheTablesBreakNothing) {
  Travail w;
  spectacle s{};
  ecriretexte(s.nom, "Tosca");
  s.jour = 31, s.mois = 12, s.annee = 99, s.prixa = 10, s.restea = 5, s.totala = 5;
  comite c[2]{};
  ecriretexte(c[0].nom, "CE Sud");
  c[0].nbcomm = 100000;
  c[0].listecomm[0] = 9999, c[0].listecomm[1] = -1, c[0].listecomm[2] = INT32_MAX;
  c[1].nbcomm = -5;
  commande o[3]{};
  o[0] = {GENRE_SPECTACLE, 700, 9999, 2, 1, 1, 0, 0, 'a', 0};
  o[1] = {GENRE_SORTIE, -3, -1, 1, 1, 1, 0, 0, 'c', 0};
  o[2] = {7, 0, 0, INT32_MAX, 1, 1, 0, 0, 'z', 0};
  facture fa{513, 120, 1, 0};
  sortie so{};
  ecriretexte(so.nom, "Louvre");
  auto octets = [](const auto& v, size_t n = 1) {
    return std::string(reinterpret_cast<const char*>(&v), sizeof(v) * n);
  };
  ecris_fichier(w.fichier(0), octets(s));
  ecris_fichier(w.fichier(1), octets(c[0]) + octets(c[1]));
  ecris_fichier(w.fichier(2), octets(o[0]) + octets(o[1]) + octets(o[2]));
  ecris_fichier(w.fichier(3), octets(fa));
  ecris_fichier(w.fichier(4), octets(so));
  ecris_fichier(w.fichier(5), nombres(1, 2, 3, 1, 1));

  const std::string entree =
      "11\n\n"
      "2\n0\n\n22\n0\n\n4\n0\n\n4\n1\n\n6\n0\n\n6\n1\n\n6\n2\n\n8\n0\n\n"
      "5\na\n0\n0\na\n1\n1\n1\n0\n\n"   // a show order for the council with the huge list
      "5\nb\n1\n0\nb\n1\n1\n0\n\n"      // an outing order for the council with nbcomm < 0
      "7\n0\n2\n0\n\n7\n1\n2\n0\n\n"    // invoices over the crafted orders
      "6\n3\n\n4\n0\n\n8\n1\n\n9\n\n0\n\n";
  Execution r = lance(entree, w.racine.chemin());
  EXPECT_EQ(r.signal, 0);
  EXPECT_FALSE(r.delai);
  EXPECT_EQ(r.statut, 0) << r.erreurs;
  EXPECT_EQ(r.erreurs, "");
  for (const char* attendu : {
           // an order of no known kind shows no show or outing part
           "La commande numero 2 est traitee par le CE numero 0\n"
           "Elle concerne 2147483647Elle a ete creee le \n",
           // an outing number beyond the table: the label, an empty name
           "Elle concerne 1 places pour la sortie \nElle a ete creee le \n",
           // the show order taken for the council with the huge list
           "La commande numero 3 est traitee par le CE numero 0\n"
           "Elle concerne 1 places pour le spectacle Tosca\n",
           // the first invoice prices only that order
           "Vous ajoutez la facture numero 1\n",
           "son prix :\n10\n",
           // both orders and both invoices were stored
           "cas 9\nfinspect\n1\nfince\n2\nfincomm\n5\nfinfact\n3\nfinsort\n1\n",
       })
    EXPECT_NE(r.ecrit.find(attendu), std::string::npos) << attendu;
}

namespace {

// strace is there and may trace (a container may forbid ptrace).
bool strace_utilisable(const std::string& strace) {
  if (::access(strace.c_str(), X_OK) != 0) return false;
  DossierTemporaire d;
  return lance("", d.chemin(), 10.0, strace, {"-f", "-o", "/dev/null", "/bin/true"}).statut == 0;
}

const std::string STRACE = "/usr/bin/strace";
const std::string TERMINE = "billetterie : un enregistrement interrompu a ete termine.\n";
const std::string ATTENTE =
    "billetterie-donnees : un enregistrement interrompu attend d etre termine par billetterie ; "
    "les donnees sont lues telles qu il les laissera.\n";
// The file and descriptor calls that strace watches.
const std::string APPELS = "trace=%file,%desc";
// A leak check cannot run under tracing; it stays off for a traced run
// of a sanitized build.
const Environnement SOUS_TRACE = {"LSAN_OPTIONS=detect_leaks=0"};

// The program run under strace, killed outright (SIGKILL) at the k-th
// call of appel; k = 0 kills nowhere.
Execution tue_au(const Travail& w, const std::string& entree, const std::string& appel, int k) {
  std::vector<std::string> a = {"-f", "-o", "/dev/null", "-e", APPELS};
  if (k > 0) a.insert(a.end(), {"-e", "inject=" + appel + ":signal=KILL:when=" + std::to_string(k)});
  a.push_back(BILLETTERIE_BIN);
  return lance(entree, w.racine.chemin(), 10.0, STRACE, a, SOUS_TRACE);
}

// The file and descriptor calls that a run of the program makes, each
// named once; mmap left out: the program maps no file, only memory (many
// times over in a sanitized build).
std::vector<std::string> appels_de(const Travail& w, const std::string& entree) {
  const std::string trace = w.racine.sous("trace");
  EXPECT_EQ(lance(entree, w.racine.chemin(), 10.0, STRACE,
                  {"-qq", "-o", trace, "-e", APPELS, BILLETTERIE_BIN}, SOUS_TRACE)
                .statut,
            0);
  std::vector<std::string> noms;
  std::istringstream lignes(lis_fichier(trace));
  for (std::string ligne; std::getline(lignes, ligne);) {
    const size_t fin = ligne.find('(');
    if (fin == std::string::npos || fin == 0 || !std::isalpha(static_cast<unsigned char>(ligne[0])))
      continue;
    const std::string nom = ligne.substr(0, fin);
    if (nom != "mmap" && std::find(noms.begin(), noms.end(), nom) == noms.end()) noms.push_back(nom);
  }
  ::unlink(trace.c_str());
  return noms;
}

// A set with one record too many in each table, and the set that a save
// after a load writes: the same shortened to its counts.
struct DeuxJeux {
  std::map<std::string, std::string> avant, nouveau;
};
DeuxJeux prepare_jeu(const Travail& w) {
  const Comptes c = {2, 1, 3, 1, 2};
  ecris_jeu(w, c, 1);
  DeuxJeux j{contenu(w.kel), contenu(w.kel)};
  for (int i = 0; i < NB_TABLES; ++i) j.nouveau[nom_fichier(i)].resize(c[i] * taille_enregistrement(i));
  return j;
}

bool journal_la(const Travail& w) {
  return std::filesystem::exists(std::filesystem::symlink_status(w.kel + "/journal.bin"));
}

// Kills a run of the program at every file or descriptor call it makes,
// the k-th of each call for k = 1, 2, ... until the run is no longer
// killed; after each kill, billetterie-donnees reads the set as it will
// stand, then the program starts again and loads: it finds the earlier or
// the new set whole with nothing beside it, and says so when it completed
// a save. Once a kill leaves the new set, every later one does. Returns
// the number of runs killed.
int tue_partout(const std::function<DeuxJeux(const Travail&)>& prepare, const std::string& entree,
                bool nouveau_d_abord) {
  std::vector<std::string> appels;
  {
    Travail w;
    prepare(w);
    appels = appels_de(w, entree);
  }
  EXPECT_FALSE(appels.empty());
  // What verifier says of each set, once it stands alone.
  std::string verification_avant, verification_nouveau;
  {
    Travail w;
    const DeuxJeux j = prepare(w);
    verification_avant = lance("", w.racine.chemin(), 10.0, BILLETTERIE_DONNEES_BIN, {"verifier"}).ecrit;
    for (const auto& [nom, octets] : j.nouveau) ecris_fichier(w.kel + "/" + nom, octets);
    verification_nouveau = lance("", w.racine.chemin(), 10.0, BILLETTERIE_DONNEES_BIN, {"verifier"}).ecrit;
  }
  int tues = 0;
  for (const std::string& appel : appels) {
    bool nouveau_vu = nouveau_d_abord;
    for (int k = 1;; ++k) {
      const std::string ici = appel + " " + std::to_string(k);
      Travail w;
      const DeuxJeux j = prepare(w);
      const Execution tue = tue_au(w, entree, appel, k);
      if (tue.signal != SIGKILL) {
        EXPECT_EQ(tue.statut, 0) << ici << ": " << tue.erreurs;
        EXPECT_EQ(contenu(w.kel), j.nouveau) << ici << ": the whole run";
        break;
      }
      ++tues;
      const bool attend = journal_la(w);
      const Execution v = lance("", w.racine.chemin(), 10.0, BILLETTERIE_DONNEES_BIN, {"verifier"});
      EXPECT_EQ(v.erreurs, attend ? ATTENTE : "") << ici;

      const Execution r = lance("11\n\n0\n\n", w.racine.chemin());
      EXPECT_EQ(r.statut, 0) << ici << ": " << r.erreurs;
      EXPECT_EQ(r.erreurs, attend ? TERMINE : "") << ici;
      const auto apres = contenu(w.kel);
      EXPECT_EQ(v.ecrit, apres == j.nouveau ? verification_nouveau : verification_avant) << ici;
      if (apres == j.nouveau) {
        nouveau_vu = true;
      } else {
        EXPECT_FALSE(nouveau_vu) << ici << ": the earlier set after a kill that left the new one";
        EXPECT_EQ(apres, j.avant) << ici << ": neither set, or something beside it";
      }
      if (k > 1000) {
        ADD_FAILURE() << ici << ": still killed";
        break;
      }
    }
  }
  return tues;
}

}  // namespace

// The real program killed outright at every file or descriptor call of a
// load followed by a save: before the commit record is renamed into place
// the earlier set stands; from then on the new one, completed by the next
// open.
TEST(DataFilesProgram, AKillAtAnyCallOfALoadOrASaveLeavesOneSetWhole) {
  if (!strace_utilisable(STRACE)) GTEST_SKIP() << "no strace, or no tracing allowed here";
  const int tues = tue_partout(prepare_jeu, "11\n\n10\n\n0\n\n", false);
  EXPECT_GT(tues, 0);
  RecordProperty("kills", tues);
}

// A save killed just after its commit point, then the load that completes
// it killed at every call: the load after that finds the new set whole.
TEST(DataFilesProgram, AKillAtAnyCallOfARecoveryLeavesTheNewSetToTheNextOpen) {
  if (!strace_utilisable(STRACE)) GTEST_SKIP() << "no strace, or no tracing allowed here";
  // The record renamed into place, no data file yet: made once, then copied.
  // The renames before the first data file's: the manifest of the
  // generation that keeps the earlier set, then the commit record.
  std::map<std::string, std::string> en_attente, nouveau;
  {
    Travail w;
    nouveau = prepare_jeu(w).nouveau;
    ASSERT_EQ(tue_au(w, "11\n\n10\n\n0\n\n", "rename,renameat,renameat2", 3).signal, SIGKILL);
    ASSERT_TRUE(journal_la(w));
    en_attente = contenu(w.kel);
  }
  auto attente = [&](const Travail& w) {
    for (const auto& [nom, octets] : en_attente) ecris_fichier(w.kel + "/" + nom, octets);
    return DeuxJeux{nouveau, nouveau};
  };
  const int tues = tue_partout(attente, "11\n\n0\n\n", true);
  EXPECT_GT(tues, 0);
  RecordProperty("kills", tues);
}

namespace {

// Runs a program with its address space limited to ko KiB (ulimit -v).
// Not for a build with AddressSanitizer, whose shadow memory needs more.
[[maybe_unused]] Execution lance_sous_memoire(const Travail& w, long ko, const std::string& entree,
                             const std::string& programme,
                             const std::vector<std::string>& arguments) {
  const std::string script = w.racine.sous("memoire.sh");
  ecris_fichier(script, "#!/bin/sh\nulimit -v \"$1\" || exit 126\nshift\nexec \"$@\"\n");
  ::chmod(script.c_str(), 0755);
  std::vector<std::string> a = {std::to_string(ko), programme};
  a.insert(a.end(), arguments.begin(), arguments.end());
  return lance(entree, w.racine.chemin(), 10.0, script, a);
}

// The least limit, to 64 KiB, under which the run ends as it does with
// 2 GiB.
[[maybe_unused]] long memoire_necessaire(const Travail& w, const std::string& entree, const std::string& programme,
                        const std::vector<std::string>& arguments) {
  long sans = 1024, avec = 1L << 21;
  const Execution libre = lance_sous_memoire(w, avec, entree, programme, arguments);
  if (libre.signal != 0 || libre.statut >= 100) return -1;
  while (avec - sans > 64) {
    const long milieu = (sans + avec) / 2;
    const Execution r = lance_sous_memoire(w, milieu, entree, programme, arguments);
    (r.signal == 0 && r.statut == libre.statut && r.ecrit == libre.ecrit ? avec : sans) = milieu;
  }
  return avec;
}

}  // namespace

// Memory that runs out ends either program with its last resort's status
// and one line, not with an abort: here a full councils table that the
// completion of a waiting save must read, under a limit that leaves room
// for all but that read. Nothing of the data directory changes.
TEST(DataFilesProgram, MemoryThatRunsOutEndsWithStatus110AndOneLine) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer needs an address space without limit";
#else
  Travail w;
  ecris_jeu(w, {1, 513, 0, 0, 0});
  // A save that waits to be completed: the councils changed.
  const std::map<std::string, std::string> attente = save_en_attente(w);

  const struct {
    const char* cas;
    std::string programme;
    std::vector<std::string> arguments;
    std::string entree, ligne;
  } cas[] = {
      {"billetterie", BILLETTERIE_BIN, {}, "11\n\n0\n\n",
       "billetterie : plus assez de memoire, le programme s arrete (code 110).\n"},
      {"billetterie-donnees", BILLETTERIE_DONNEES_BIN, {"verifier"}, "",
       "billetterie-donnees : plus assez de memoire (code 110)\n"},
  };
  for (const auto& c : cas) {
    // What the run needs on the set alone, whose records are read straight
    // into their tables.
    for (const auto& [nom, octets] : attente) ::unlink((w.kel + "/" + nom).c_str());
    const long ko = memoire_necessaire(w, c.entree, c.programme, c.arguments);
    ASSERT_GT(ko, 0) << c.cas;

    ecris_dans(w, attente);
    const auto avant = contenu(w.kel);
    const Execution r = lance_sous_memoire(w, ko + 512, c.entree, c.programme, c.arguments);
    EXPECT_EQ(r.signal, 0) << c.cas;
    EXPECT_EQ(r.statut, 110) << c.cas;
    EXPECT_EQ(r.erreurs, c.ligne) << c.cas;
    EXPECT_EQ(contenu(w.kel), avant) << c.cas;
  }
#endif
}

// The export is its user's alone while it writes: killed at its first
// write, it leaves a temporary file that grants no one else anything (the
// next export takes its name over).
TEST(DataFilesProgram, AnExportKilledWhileItWritesLeavesAPrivateTemporary) {
  if (!strace_utilisable(STRACE)) GTEST_SKIP() << "no strace, or no tracing allowed here";
  Travail w;
  ecris_jeu(w, {1, 1, 1, 1, 1});
  // The first write to the first file (a sanitized build writes elsewhere
  // before).
  const Execution r =
      lance("", w.racine.chemin(), 10.0, STRACE,
            {"-f", "-o", "/dev/null", "-P", w.racine.sous("x/spectacles.csv.nouveau"), "-e",
             "trace=write", "-e", "inject=write:signal=KILL:when=1", BILLETTERIE_DONNEES_BIN,
             "exporter", "x"},
            SOUS_TRACE);
  ASSERT_EQ(r.signal, SIGKILL) << r.erreurs;
  const auto reste = contenu(w.racine.sous("x"));
  ASSERT_EQ(reste.size(), 1u);
  struct stat st;
  ASSERT_EQ(::lstat(w.racine.sous("x/" + reste.begin()->first).c_str(), &st), 0);
  EXPECT_EQ(reste.begin()->first, "spectacles.csv.nouveau");
  EXPECT_EQ(st.st_mode & 077, 0u);
}
