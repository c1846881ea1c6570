// Save and load against a scratch data directory, with tables filled
// directly.
#include "store/data_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <cstring>
#include <random>

#include "store/data_lock.h"
#include "store/data_set.h"
#include "store/file_error.h"
#include "store/file_set.h"
#include "store/new_file_set.h"
#include "support/data_set.h"
#include "support/program.h"
#include "support/tables_fixture.h"

namespace {

using Comptes = std::array<int32_t, 5>;
using Donnees = DossierDonnees;

// Every byte of the first count records of each table drawn at random,
// texts with tails behind their length, and every byte value in one name.
void remplis(Tables& t, Comptes c, unsigned graine) {
  // The standard fixes the sequence mt19937 gives for a seed, so a failing run can be repeated
  // with the same bytes, while another graine gives other contents.
  std::mt19937 alea(graine);
  auto brouille = [&](void* p, size_t n) {
    auto* o = static_cast<unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) o[i] = static_cast<unsigned char>(alea());
  };
  for (int i = 0; i < NB_TABLES; ++i) brouille(debut_table(t, i), c[i] * taille_enregistrement(i));
  if (c[0] > 0) {
    // The length says 3 but all 255 bytes of car are set, so a save that wrote only the text up to
    // its length would lose bytes 4 to 255 and fail the comparison.
    t.spectacles[0].nom.longueur = 3;
    for (int i = 0; i < 255; ++i) t.spectacles[0].nom.car[i] = static_cast<char>(i + 1);
    t.spectacles[0].lieu.longueur = 0;
  }
  // Records past the new counts are not cleared: after a fill with 5 and then 1, records 1 to 4
  // keep their former bytes.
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
  // The counts are overwritten too, so a count that a load failed to set shows up as 0x77 bytes
  // and not as a plausible zero.
  std::memset(t.get(), 0x77, sizeof(Tables));
  return t;
}

Comptes comptes(const Tables& t) { return {t.finspect, t.fince, t.fincomm, t.finfact, t.finsort}; }

const char* debut(const Tables& t, int i) { return debut_table(t, i); }

// Gives 0 when the action ends normally. Any exception other than ArretFichier passes through to
// the caller.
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
  // 513 fills its table to the last record and 0 leaves one empty. The full table has no record at
  // its count, hence the guard before the mark is read below.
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
  // Five table files and the file of counts make six; a temporary left in the directory would be a
  // seventh.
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
  // Compares everything from spectcour to the end of Tables, so a field placed after it must also
  // be one that a load leaves alone.
  EXPECT_EQ(std::memcmp(&u->spectcour, &marque->spectcour,
                        sizeof(Tables) - offsetof(Tables, spectcour)),
            0)
      << "the scratch records are left alone";

  // Saving what was loaded must give back the first directory contents, which closes the round
  // trip on the files as well as in memory.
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

  // File 1 goes from 4 records to 0, so its mode is checked on a file that the second save
  // empties.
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
  // Only the counts change: the first table file still holds 4 records and the third 6, of which 2
  // and 1 are to be read.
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
  // 514 is one past a full table. In the last case the first four counts are valid and only the
  // fifth is wrong, so storing each count as it is checked would already have changed the tables.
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
  // The size limit is set in a child process, since the parent could not raise a lowered hard
  // limit again without privilege.
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // By default SIGXFSZ ends the process; ignored, it lets the write fail with EFBIG, which the
    // save can report.
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limite{100000, 100000};
    setrlimit(RLIMIT_FSIZE, &limite);
    // The stop code travels as the exit status, which keeps 8 bits. _exit skips the exit handlers
    // and stream buffers inherited from the parent.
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

  // A flock belongs to the open file description, so this second open conflicts with the save's
  // own lock even within one process.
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
  // LOCK_NB makes a lock still held after the stopped load fail the test instead of blocking it.
  EXPECT_EQ(::flock(apres, LOCK_EX | LOCK_NB), 0);
  ::close(apres);
}

