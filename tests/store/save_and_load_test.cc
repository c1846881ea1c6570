// Save and load against a scratch data directory, with tables filled
// directly.
#include "store/save_and_load.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <functional>
#include <random>

#include "store/commit_record.h"
#include "store/data_lock.h"
#include "store/save_names.h"
#include "store/file_error.h"
#include "model/table_memory.h"
#include "store/atomic_replace.h"
#include "support/data_dir.h"
#include "support/program.h"
#include "support/simulated_disk.h"
#include "support/tables_fixture.h"

namespace {

using Comptes = std::array<int32_t, 5>;
using Donnees = DossierDonnees;

// Every byte of the first count records of each table drawn at random,
// texts with tails behind their length, and every byte value in one name.
void remplis(Tables& t, Comptes c, unsigned graine) {
  std::mt19937 alea(graine);
  auto brouille = [&](void* p, size_t n) {
    auto* o = static_cast<unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) o[i] = static_cast<unsigned char>(alea());
  };
  for (int i = 0; i < NB_TABLES; ++i) brouille(debut_table(t, i), c[i] * taille_enregistrement(i));
  if (c[0] > 0) {
    t.spectacles[0].nom.longueur = 3;
    for (int i = 0; i < 255; ++i) t.spectacles[0].nom.car[i] = static_cast<char>(i + 1);
    t.spectacles[0].lieu.longueur = 0;
  }
  t.finspect = c[0];
  t.fince = c[1];
  t.fincomm = c[2];
  t.finfact = c[3];
  t.finsort = c[4];
}

// The tables with the records past each count and the scratch records
// set to a mark, to see that a load leaves them alone.
std::unique_ptr<Tables> marquees() {
  auto t = tables_vides();
  std::memset(t.get(), 0x77, sizeof(Tables));
  return t;
}

Comptes comptes(const Tables& t) { return {t.finspect, t.fince, t.fincomm, t.finfact, t.finsort}; }

const char* debut(const Tables& t, int i) { return debut_table(t, i); }

int code_de(auto&& action) {
  try {
    action();
  } catch (const ArretFichier& a) {
    return a.code;
  }
  return 0;
}

}  // namespace

TEST(SaveAndLoad, GiveBackTheSameRecordsAndTheSameBytes) {
  Donnees d;
  auto t = tables_vides();
  const Comptes c = {3, 513, 7, 0, 2};
  remplis(*t, c, 1);
  auto avant = tables_vides();
  std::memcpy(avant.get(), t.get(), sizeof(Tables));

  enregistrer(*t, d.f);
  EXPECT_EQ(std::memcmp(avant.get(), t.get(), sizeof(Tables)), 0) << "a save changes nothing";
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(lis_fichier(d.fichier(i)), std::string(debut(*t, i), c[i] * taille_enregistrement(i)))
        << i;
  EXPECT_EQ(lis_fichier(d.fichier(5)), nombres(3, 513, 7, 0, 2));
  const auto premier = contenu(d.kel);
  EXPECT_EQ(premier.size(), 6u) << "no temporary file left";

  auto u = marquees();
  charger(*u, d.f);
  EXPECT_EQ(comptes(*u), c);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(std::memcmp(debut(*u, i), debut(*t, i), c[i] * taille_enregistrement(i)), 0) << i;
    // The record at the count keeps what it held.
    if (c[i] < 513) {
      EXPECT_EQ(static_cast<unsigned char>(debut(*u, i)[c[i] * taille_enregistrement(i)]), 0x77)
          << i;
    }
  }
  auto marque = marquees();
  EXPECT_EQ(std::memcmp(&u->spectcour, &marque->spectcour,
                        sizeof(Tables) - offsetof(Tables, spectcour)),
            0)
      << "the scratch records are left alone";

  enregistrer(*u, d.f);
  EXPECT_EQ(contenu(d.kel), premier);
}

TEST(Save, FileSizes) {
  const struct {
    const char* cas;
    int spectacles, comites;
  } cas[] = {{"empty tables", 0, 0}, {"one show and one council", 1, 1}};
  for (const auto& c : cas) {
    Donnees d;
    auto t = tables_vides();
    if (c.spectacles) inscrirespect(*t, spectacle{});
    if (c.comites) inscrirece(*t, comite{});
    enregistrer(*t, d.f);
    EXPECT_EQ(taille(d.fichier(0)), taille_enregistrement(0) * c.spectacles) << c.cas;
    EXPECT_EQ(taille(d.fichier(1)), taille_enregistrement(1) * c.comites) << c.cas;
    for (int i = 2; i < 5; ++i) EXPECT_EQ(taille(d.fichier(i)), 0) << c.cas << i;
    EXPECT_EQ(lis_fichier(d.fichier(5)), nombres(c.spectacles, c.comites, 0, 0, 0)) << c.cas;
  }
}

TEST(Save, FewerRecordsThanBeforeShortenEveryFileAndKeepItsMode) {
  Donnees d;
  auto t = tables_vides();
  remplis(*t, {5, 4, 3, 2, 1}, 2);
  enregistrer(*t, d.f);
  ::chmod(d.fichier(1).c_str(), 0640);

  const Comptes moins = {1, 0, 2, 0, 1};
  remplis(*t, moins, 3);
  enregistrer(*t, d.f);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(lis_fichier(d.fichier(i)),
              std::string(debut(*t, i), moins[i] * taille_enregistrement(i)))
        << i;
  struct stat st;
  ASSERT_EQ(::stat(d.fichier(1).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(Load, ALongerTableFileReadsOnlyItsCount) {
  Donnees d;
  auto t = tables_vides();
  remplis(*t, {4, 0, 6, 0, 0}, 4);
  enregistrer(*t, d.f);
  ecris_fichier(d.fichier(5), nombres(2, 0, 1, 0, 0));

  auto u = marquees();
  charger(*u, d.f);
  EXPECT_EQ(comptes(*u), (Comptes{2, 0, 1, 0, 0}));
  EXPECT_EQ(std::memcmp(u->spectacles, t->spectacles, 2 * taille_enregistrement(0)), 0);
  EXPECT_EQ(std::memcmp(&u->commandes[0], &t->commandes[0], taille_enregistrement(2)), 0);
  EXPECT_EQ(static_cast<unsigned char>(u->spectacles[2].nom.longueur), 0x77);
  EXPECT_EQ(static_cast<unsigned char>(u->commandes[1].remplissage), 0x77);
}

TEST(Load, ACountOutsideTheTablesStopsBeforeAnythingChanges) {
  const Comptes cas[] = {
      {514, 0, 0, 0, 0}, {0, -1, 0, 0, 0},       {0, 0, INT32_MIN, 0, 0},
      {0, 0, 0, INT32_MAX, 0}, {1, 1, 1, 1, 600},
  };
  for (const auto& c : cas) {
    Donnees d;
    auto t = tables_vides();
    remplis(*t, {1, 1, 1, 1, 1}, 5);
    enregistrer(*t, d.f);
    ecris_fichier(d.fichier(5), nombres(c[0], c[1], c[2], c[3], c[4]));

    auto u = marquees();
    EXPECT_EQ(code_de([&] { charger(*u, d.f); }), CODE_COMPTE) << c[0] << c[1] << c[2] << c[3];
    auto marque = marquees();
    EXPECT_EQ(std::memcmp(u.get(), marque.get(), sizeof(Tables)), 0);
  }
}

TEST(Save, AFailedWriteLeavesTheEarlierSetAndNoTemporary) {
  Donnees d;
  auto t = tables_vides();
  remplis(*t, {1, 1, 1, 1, 1}, 6);
  enregistrer(*t, d.f);
  const auto avant = contenu(d.kel);

  // The outings, written last of the tables, pass the size limit.
  remplis(*t, {2, 3, 4, 5, 513}, 7);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limite{100000, 100000};
    setrlimit(RLIMIT_FSIZE, &limite);
    _exit(code_de([&] { enregistrer(*t, d.f); }));
  }
  int st = 0;
  ASSERT_EQ(waitpid(pid, &st, 0), pid);
  ASSERT_TRUE(WIFEXITED(st));
  EXPECT_EQ(WEXITSTATUS(st), CODE_TROP_GRAND);
  EXPECT_EQ(contenu(d.kel), avant);
}

TEST(Lock, HeldElsewhereStopsSaveAndLoadWithFiveAndIsGivenBackAfterAStop) {
  Donnees d;
  auto t = tables_vides();
  enregistrer(*t, d.f);
  const auto avant = contenu(d.kel);

  const int autre = ::open(d.kel.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(autre, 0);
  ASSERT_EQ(::flock(autre, LOCK_EX | LOCK_NB), 0);
  EXPECT_EQ(code_de([&] { enregistrer(*t, d.f); }), CODE_ACCES);
  EXPECT_EQ(code_de([&] { charger(*t, d.f); }), CODE_ACCES);
  ::close(autre);
  EXPECT_EQ(contenu(d.kel), avant);

  ::unlink(d.fichier(2).c_str());
  EXPECT_EQ(code_de([&] { charger(*t, d.f); }), CODE_ABSENT);
  const int apres = ::open(d.kel.c_str(), O_RDONLY | O_DIRECTORY);
  EXPECT_EQ(::flock(apres, LOCK_EX | LOCK_NB), 0);
  ::close(apres);
}


namespace {

// Two users other than the one running the tests, each with a group of
// the same number; no account is needed for either.
constexpr uid_t AUTRE = 4242;
constexpr uid_t TIERS = 4343;

// The image of file i for these tables, as a save writes it.
std::string image(const Tables& t, int i) {
  if (i == INDEX_NOMBRES) return nombres(t.finspect, t.fince, t.fincomm, t.finfact, t.finsort);
  return std::string(debut(t, i), static_cast<size_t>(*comptes_de(t)[i]) * taille_enregistrement(i));
}

// A save of t that waits to be completed: its six new files under their
// temporary names and its commit record in place.
void en_attente(const Donnees& d, const Tables& t) {
  Journal j = journal_vide();
  for (int i = 0; i < NB_FICHIERS; ++i) {
    const std::string octets = image(t, i);
    ecris_fichier(d.temporaire(i), octets);
    inscrit(j, i, octets.data(), octets.size());
  }
  scelle(j);
  ecris_fichier(d.kel + "/" + nom_journal(), std::string(reinterpret_cast<const char*>(&j), sizeof j));
}

struct stat etat_de(const std::string& chemin) {
  struct stat st {};
  ::lstat(chemin.c_str(), &st);
  return st;
}

}  // namespace

// What a load opens is checked on the descriptor, not on the name: a FIFO
// put under a name between the check of the name and the open stops the
// load with 102 at once, where it waited for a writer forever.
TEST(Load, AFifoPutUnderANameAfterItsCheckStopsWith102) {
  const struct {
    const char* cas;
    std::string nom;
    bool attente;  // a save waits to be completed
  } cas[] = {
      {"the counts file", nom_fichier(INDEX_NOMBRES), false},
      {"a table file", nom_fichier(2), false},
      {"the commit record", nom_journal(), true},
      {"a new file of the save that waits", nom_temporaire(nom_fichier(1)), true},
  };
  for (const auto& c : cas) {
    Donnees d;
    auto t = tables_vides();
    remplis(*t, {1, 2, 3, 1, 1}, 8);
    enregistrer(*t, d.f);
    if (c.attente) {
      remplis(*t, {2, 1, 1, 2, 2}, 9);
      en_attente(d, *t);
    }
    SystemeEspionne sys;
    tube_a_la_place(sys, c.nom);
    EXPECT_EQ(dans_un_enfant([&] { return code_de([&] { charger(*tables_vides(), d.f, sys); }); }),
              CODE_PAS_FICHIER)
        << c.cas;
  }
}

// A first save creates the six files private to their user (they hold the
// councils' names and addresses), whatever the umask allows.
TEST(Save, AFirstSaveCreatesFilesOfMode0600) {
  for (const mode_t masque : {mode_t{0}, mode_t{022}, mode_t{077}}) {
    Donnees d;
    const mode_t avant = ::umask(masque);
    enregistrer(*tables_vides(), d.f);
    ::umask(avant);
    for (int i = 0; i < NB_FICHIERS; ++i)
      EXPECT_EQ(etat_de(d.fichier(i)).st_mode & 07777, 0600u) << nom_fichier(i) << " " << masque;
  }
}

// A new file is its user's alone while it is written: at each write of a
// save that replaces files open to all (0644), the temporary grants no one
// else anything, and another user cannot open it.
TEST(Save, ATemporaryIsPrivateWhileItIsWritten) {
  Donnees d;
  for (const std::string& chemin : {d.racine.chemin(), d.racine.sous("Informatique"), d.kel})
    ::chmod(chemin.c_str(), 0755);
  auto t = tables_vides();
  remplis(*t, {1, 1, 1, 1, 1}, 10);
  enregistrer(*t, d.f);
  for (int i = 0; i < NB_FICHIERS; ++i) ::chmod(d.fichier(i).c_str(), 0644);

  SystemeEspionne sys;
  std::string ouvert;
  int ecritures = 0;
  sys.avant = [&](const std::string& operation, int fd) {
    if (operation.rfind("ouvre ", 0) == 0) ouvert = operation.substr(6);
    if (operation != "ecrit") return;
    ++ecritures;
    struct stat st;
    ASSERT_EQ(::fstat(fd, &st), 0);
    EXPECT_EQ(st.st_mode & 077, 0u) << ouvert;
    if (geteuid() == 0) {
      const std::string chemin = d.kel + "/" + ouvert;
      EXPECT_EQ(dans_un_enfant(
                    [&] { return ::open(chemin.c_str(), O_RDONLY) < 0 && errno == EACCES ? 0 : 1; },
                    AUTRE),
                0)
          << ouvert << ": another user opened it";
    }
  };
  enregistrer(*t, d.f, sys);
  EXPECT_EQ(ecritures, NB_FICHIERS + 1);
  for (int i = 0; i < NB_FICHIERS; ++i)
    EXPECT_EQ(etat_de(d.fichier(i)).st_mode & 07777, 0644u) << nom_fichier(i);
}

// A save by root into a user's data directory leaves each file its owner,
// its group and its mode: the user goes on loading and saving.
TEST(Save, ByRootKeepsTheOwnerGroupAndModeOfEachFile) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to give files to another user";
  Donnees d;
  for (const std::string& chemin : {d.racine.chemin(), d.racine.sous("Informatique")})
    ::chmod(chemin.c_str(), 0755);
  auto t = tables_vides();
  remplis(*t, {2, 1, 2, 1, 1}, 11);
  enregistrer(*t, d.f);
  const mode_t droits[NB_FICHIERS] = {0600, 0640, 0660, 0644, 0604, 0620};
  ::chown(d.kel.c_str(), AUTRE, AUTRE);
  for (int i = 0; i < NB_FICHIERS; ++i) {
    ::chown(d.fichier(i).c_str(), AUTRE, i == 1 ? TIERS : AUTRE);
    ::chmod(d.fichier(i).c_str(), droits[i]);
  }

  remplis(*t, {1, 2, 1, 2, 2}, 12);
  enregistrer(*t, d.f);
  for (int i = 0; i < NB_FICHIERS; ++i) {
    const struct stat st = etat_de(d.fichier(i));
    EXPECT_EQ(st.st_uid, AUTRE) << nom_fichier(i);
    EXPECT_EQ(st.st_gid, i == 1 ? TIERS : AUTRE) << nom_fichier(i);
    EXPECT_EQ(st.st_mode & 07777, droits[i]) << nom_fichier(i);
  }
  EXPECT_EQ(dans_un_enfant(
                [&] {
                  auto u = tables_vides();
                  const int c = code_de([&] { charger(*u, d.f); });
                  return c != 0 ? c : code_de([&] { enregistrer(*u, d.f); });
                },
                AUTRE),
            0);
}

// A user's save replaces only that user's files: one of another user stops
// it with 5 before anything is written; one of the user's own in a group
// the user is not in takes the user's group, whose bits become those of
// the others, so that no one gains an access.
TEST(Save, AsAUserReplacesOnlyFilesOfItsOwn) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to act as two other users";
  const struct {
    const char* cas;
    uid_t proprietaire;
    gid_t groupe;
    mode_t droits;
    int code;
    gid_t groupe_apres;
    mode_t droits_apres;
  } cas[] = {
      {"another user's file open to all", TIERS, TIERS, 0666, CODE_ACCES, TIERS, 0666},
      {"the user's file in another group", AUTRE, TIERS, 0664, 0, AUTRE, 0644},
      {"the user's file in its group", AUTRE, AUTRE, 0640, 0, AUTRE, 0640},
  };
  for (const auto& c : cas) {
    Donnees d;
    for (const std::string& chemin : {d.racine.chemin(), d.racine.sous("Informatique")})
      ::chmod(chemin.c_str(), 0755);
    auto t = tables_vides();
    remplis(*t, {2, 1, 2, 1, 1}, 13);
    enregistrer(*t, d.f);
    ::chown(d.kel.c_str(), AUTRE, AUTRE);
    for (int i = 0; i < NB_FICHIERS; ++i) ::chown(d.fichier(i).c_str(), AUTRE, AUTRE);
    ::chown(d.fichier(1).c_str(), c.proprietaire, c.groupe);
    ::chmod(d.fichier(1).c_str(), c.droits);
    const auto avant = contenu(d.kel);

    remplis(*t, {1, 2, 1, 2, 2}, 14);
    EXPECT_EQ(dans_un_enfant([&] { return code_de([&] { enregistrer(*t, d.f); }); }, AUTRE), c.code)
        << c.cas;
    const struct stat st = etat_de(d.fichier(1));
    EXPECT_EQ(st.st_uid, c.proprietaire) << c.cas;
    EXPECT_EQ(st.st_gid, c.groupe_apres) << c.cas;
    EXPECT_EQ(st.st_mode & 07777, c.droits_apres) << c.cas;
    if (c.code != 0) {
      EXPECT_EQ(contenu(d.kel), avant) << c.cas;
    }
  }
}
