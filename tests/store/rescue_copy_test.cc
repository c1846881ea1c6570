#include "store/rescue_copy.h"

#include <gtest/gtest.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <random>

#include "store/save_names.h"
#include "model/table_memory.h"
#include "support/data_set.h"
#include "support/program.h"
#include "support/tables_fixture.h"

namespace {

// Every byte of the tables random, then these counts.
std::unique_ptr<Tables> tables_au_hasard(std::array<int32_t, 5> c, unsigned graine) {
  auto t = tables_vides();
  std::mt19937 alea(graine);
  auto* o = reinterpret_cast<unsigned char*>(t.get());
  for (size_t i = 0; i < sizeof(Tables); ++i) o[i] = static_cast<unsigned char>(alea());
  t->finspect = c[0];
  t->fince = c[1];
  t->fincomm = c[2];
  t->finfact = c[3];
  t->finsort = c[4];
  return t;
}

// Records 0 to count - 1 and the counts are the same.
void memes_donnees(const Tables& a, const Tables& b) {
  for (int i = 0; i < NB_TABLES; ++i) {
    const int32_t n = *comptes_de(a)[i];
    ASSERT_EQ(n, *comptes_de(b)[i]) << i;
    EXPECT_EQ(std::memcmp(debut_table(a, i), debut_table(b, i),
                          static_cast<size_t>(n) * taille_enregistrement(i)),
              0)
        << i;
  }
}

struct Etat {
  DossierTemporaire racine;
  std::string dossier = racine.sous("etat/billetterie");
  Secours instance(long numero) { return Secours(dossier, "base", numero); }
};

}  // namespace

TEST(SecoursLieu, FromTheEnvironment) {
  const struct {
    const char* xdg;
    const char* home;
    std::string attendu;
  } cas[] = {
      {"/etat", "/home/u", "/etat/billetterie"},
      {nullptr, "/home/u", "/home/u/.local/state/billetterie"},
      {"relatif", "/home/u", "/home/u/.local/state/billetterie"},
      {"", "/home/u", "/home/u/.local/state/billetterie"},
      {nullptr, nullptr, ""},
      {"", "relatif", ""},
  };
  for (const auto& c : cas)
    EXPECT_EQ(dossier_secours(c.xdg, c.home), c.attendu) << (c.xdg ? c.xdg : "(none)");
}

TEST(SecoursNom, EveryPathOnePlainNameOfItsOwn) {
  const struct {
    std::string chemin;
    std::string nom;
  } cas[] = {
      {"/home/u/Informatique/Kelvora", "%2Fhome%2Fu%2FInformatique%2FKelvora"},
      {"/a.b/c_d-e", "%2Fa%2Eb%2Fc_d-e"},
      {"/a%2Fb", "%2Fa%252Fb"},
      {"/..", "%2F%2E%2E"},
      {std::string("/x\n\xc3\xa9", 5), "%2Fx%0A%C3%A9"},
  };
  for (const auto& c : cas) EXPECT_EQ(nom_secours(c.chemin), c.nom) << c.chemin;

  // A long path keeps a name short enough for any file system, told apart
  // from the others by its hash.
  const std::string long1 = "/" + std::string(300, 'x') + "/un";
  const std::string long2 = "/" + std::string(300, 'x') + "/deux";
  const std::string n1 = nom_secours(long1), n2 = nom_secours(long2);
  EXPECT_LE(n1.size(), 200u);
  EXPECT_NE(n1, n2);
  EXPECT_EQ(n1.substr(0, 180), "%2F" + std::string(177, 'x'));
  EXPECT_EQ(n1.size(), 197u);
  EXPECT_EQ(n1[180], '~');
  EXPECT_EQ(nom_secours(long1), n1);
}

TEST(Secours, WrittenWholeTakenBackExactlyByTheNextInstance) {
  Etat e;
  auto t = tables_au_hasard({CAPACITE, CAPACITE, CAPACITE, CAPACITE, CAPACITE}, 7);
  // The data files as the session knew them: the counts file missing.
  Empreinte base;
  for (int i = 0; i < INDEX_NOMBRES; ++i)
    base.fichiers[i] = {true, 1u + i, 1000u + i, -1 - i, (int64_t{1} << 62) + i, 77 * i};
  {
    Secours a = e.instance(100);
    ASSERT_EQ(a.ecris(*t, 1234567890, base), 0);
    EXPECT_TRUE(a.presente());
    EXPECT_EQ(a.chemin(), e.dossier + "/base.100");

    // The owner runs: another instance does not see its copy.
    Secours b = e.instance(200);
    EXPECT_TRUE(b.cherche().copies.empty());
  }
  struct stat st;
  ASSERT_EQ(::stat(e.dossier.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat((e.dossier + "/base.100").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // The header, the files' identity, then the counts and the tables as the
  // data files hold them.
  const std::string octets = lis_fichier(e.dossier + "/base.100");
  EnTeteSecours en;
  ASSERT_GE(octets.size(), sizeof en + sizeof(EmpreinteSecours));
  std::memcpy(&en, octets.data(), sizeof en);
  EXPECT_EQ(std::memcmp(en.magie, "BILLSECR", 8), 0);
  EXPECT_EQ(en.version, 2u);
  EXPECT_EQ(en.moment, 1234567890);
  EXPECT_EQ(en.longueur, octets.size() - sizeof en);
  EmpreinteSecours identite;
  std::memcpy(&identite, octets.data() + sizeof en, sizeof identite);
  EXPECT_EQ(identite.fichiers[1].existe, 1u);
  EXPECT_EQ(identite.fichiers[1].inode, 1001u);
  EXPECT_EQ(identite.fichiers[INDEX_NOMBRES].existe, 0u);
  const size_t corps = sizeof en + sizeof identite;
  EXPECT_EQ(octets.substr(corps, 20), nombres(CAPACITE, CAPACITE, CAPACITE, CAPACITE, CAPACITE));
  EXPECT_EQ(octets.substr(corps + 20, sizeof t->spectacles),
            std::string(reinterpret_cast<const char*>(t->spectacles), sizeof t->spectacles));

  Secours b = e.instance(200);
  Recherche r = b.cherche();
  ASSERT_EQ(r.copies.size(), 1u);
  EXPECT_EQ(r.copies[0].moment, 1234567890);
  EXPECT_EQ(r.copies[0].base, base);
  auto u = tables_vides();
  b.reprend(std::move(r.copies[0]), *u);
  memes_donnees(*t, *u);
  // Now under the name of the instance that took it back, and locked.
  EXPECT_EQ(contenu(e.dossier).count("base.200"), 1u);
  EXPECT_EQ(contenu(e.dossier).size(), 1u);
  EXPECT_TRUE(e.instance(300).cherche().copies.empty());
  b.supprime();
  EXPECT_TRUE(contenu(e.dossier).empty());
}

TEST(Secours, OnlyThisDataDirectorysCopiesTheMostRecentFirst) {
  Etat e;
  auto t = tables_au_hasard({1, 2, 3, 4, 5}, 1);
  {
    Secours ancienne = e.instance(1), recente = e.instance(2);
    Secours autre(e.dossier, "autrebase", 3);
    ASSERT_EQ(ancienne.ecris(*t, 100, {}), 0);
    ASSERT_EQ(recente.ecris(*t, 200, {}), 0);
    ASSERT_EQ(autre.ecris(*t, 300, {}), 0);
  }
  ecris_fichier(e.dossier + "/base.notes", "pas une copie");
  Recherche r = e.instance(9).cherche();
  ASSERT_EQ(r.copies.size(), 2u);
  EXPECT_EQ(r.copies[0].nom, "base.2");
  EXPECT_EQ(r.copies[1].nom, "base.1");
  EXPECT_EQ(std::vector<int32_t>(r.copies[0].comptes, r.copies[0].comptes + 5),
            (std::vector<int32_t>{1, 2, 3, 4, 5}));
  // This instance's own name comes first, whatever its time.
  Recherche s = e.instance(1).cherche();
  ASSERT_EQ(s.copies.size(), 0u);  // still held by r
  r = Recherche();
  s = e.instance(1).cherche();
  ASSERT_EQ(s.copies.size(), 2u);
  EXPECT_EQ(s.copies[0].nom, "base.1");
}

// A copy written before copies held the files' identity: taken back whole,
// as known to no files, so that a save of it over any data files asks.
TEST(Secours, ACopyOfTheFirstLayoutIsTakenBackWithoutAnIdentity) {
  Etat e;
  auto t = tables_au_hasard({2, 1, 0, 0, 3}, 5);
  {
    Empreinte base;
    base.fichiers[0] = {true, 1, 2, 3, 4, 5};
    Secours a = e.instance(1);
    ASSERT_EQ(a.ecris(*t, 42, base), 0);
  }
  // The same copy in the first layout: no identity before the counts.
  std::string o = lis_fichier(e.dossier + "/base.1");
  EnTeteSecours en;
  std::memcpy(&en, o.data(), sizeof en);
  const std::string corps = o.substr(sizeof en + sizeof(EmpreinteSecours));
  en.version = 1;
  en.longueur = corps.size();
  en.somme = somme_secours(corps.data(), corps.size());
  std::string ancienne(sizeof en, '\0');
  std::memcpy(ancienne.data(), &en, sizeof en);
  ecris_fichier(e.dossier + "/base.1", ancienne + corps);

  Secours b = e.instance(2);
  Recherche r = b.cherche();
  ASSERT_EQ(r.copies.size(), 1u);
  EXPECT_TRUE(r.abimees.empty());
  EXPECT_EQ(r.copies[0].moment, 42);
  EXPECT_EQ(r.copies[0].base, Empreinte{});
  auto u = tables_vides();
  b.reprend(std::move(r.copies[0]), *u);
  memes_donnees(*t, *u);
}

TEST(Secours, ADamagedCopyIsPutAsideAndNotLoaded) {
  const struct {
    const char* quoi;
    void (*abime)(std::string&);
  } cas[] = {
      {"a byte of a record", [](std::string& o) { o[o.size() - 3] ^= 1; }},
      {"cut short", [](std::string& o) { o.resize(o.size() - 1); }},
      {"longer", [](std::string& o) { o += 'x'; }},
      {"another layout", [](std::string& o) { o[8] = 3; }},
      {"another magic", [](std::string& o) { o[0] = 'X'; }},
      {"only a header's start", [](std::string& o) { o.resize(10); }},
      {"empty", [](std::string& o) { o.clear(); }},
  };
  for (const auto& c : cas) {
    Etat e;
    auto t = tables_au_hasard({2, 1, 0, 0, 3}, 3);
    {
      Secours a = e.instance(1);
      ASSERT_EQ(a.ecris(*t, 5, {}), 0);
    }
    std::string o = lis_fichier(e.dossier + "/base.1");
    c.abime(o);
    ecris_fichier(e.dossier + "/base.1", o);
    Recherche r = e.instance(2).cherche();
    EXPECT_TRUE(r.copies.empty()) << c.quoi;
    EXPECT_EQ(r.abimees, std::vector<std::string>{e.dossier + "/base.1.abimee"}) << c.quoi;
    EXPECT_EQ(lis_fichier(e.dossier + "/base.1.abimee"), o) << c.quoi;
    EXPECT_EQ(contenu(e.dossier).size(), 1u) << c.quoi;
  }
}

TEST(Secours, ACountOutOfRangeWithAGoodChecksumIsDamaged) {
  Etat e;
  auto t = tables_vides();
  {
    Secours a = e.instance(1);
    ASSERT_EQ(a.ecris(*t, 5, {}), 0);
  }
  std::string o = lis_fichier(e.dossier + "/base.1");
  const int32_t trop = CAPACITE + 1;
  std::memcpy(o.data() + sizeof(EnTeteSecours) + sizeof(EmpreinteSecours), &trop, 4);
  const uint64_t somme =
      somme_secours(o.data() + sizeof(EnTeteSecours), o.size() - sizeof(EnTeteSecours));
  std::memcpy(o.data() + offsetof(EnTeteSecours, somme), &somme, 8);
  ecris_fichier(e.dossier + "/base.1", o);
  Recherche r = e.instance(2).cherche();
  EXPECT_TRUE(r.copies.empty());
  EXPECT_EQ(r.abimees.size(), 1u);
}

// A copy whose checksum is right for its bytes, one field changed: only
// what the writer itself writes is taken back, at the bounds too.
TEST(Secours, AFieldOutOfRangeUnderAGoodChecksumIsDamaged) {
  constexpr size_t IDENTITE = sizeof(EnTeteSecours);
  const struct {
    const char* quoi;
    size_t position;
    int64_t valeur;
    size_t taille;
    bool entiere;
  } cas[] = {
      {"time 0", offsetof(EnTeteSecours, moment), 0, 8, true},
      {"the end of 9999", offsetof(EnTeteSecours, moment), MOMENT_MAX, 8, true},
      {"before 1970", offsetof(EnTeteSecours, moment), -1, 8, false},
      {"after 9999", offsetof(EnTeteSecours, moment), MOMENT_MAX + 1, 8, false},
      {"a year beyond an int", offsetof(EnTeteSecours, moment), 67768018898457600, 8, false},
      {"the largest time", offsetof(EnTeteSecours, moment), INT64_MAX, 8, false},
      {"the reserve not 0", offsetof(EnTeteSecours, reserve), 1, 4, false},
      {"a file present twice over", IDENTITE + 48 * 2, 2, 8, false},
      {"a missing file with an inode", IDENTITE + offsetof(EmpreinteSecours::Fichier, inode), 7, 8,
       false},
  };
  for (const auto& c : cas) {
    Etat e;
    {
      Secours a = e.instance(1);
      ASSERT_EQ(a.ecris(*tables_au_hasard({1, 0, 2, 0, 0}, 4), 5, {}), 0);
    }
    std::string o = lis_fichier(e.dossier + "/base.1");
    std::memcpy(o.data() + c.position, &c.valeur, c.taille);
    const uint64_t somme =
        somme_secours(o.data() + sizeof(EnTeteSecours), o.size() - sizeof(EnTeteSecours));
    std::memcpy(o.data() + offsetof(EnTeteSecours, somme), &somme, 8);
    ecris_fichier(e.dossier + "/base.1", o);
    Recherche r = e.instance(2).cherche();
    EXPECT_EQ(r.copies.size(), c.entiere ? 1u : 0u) << c.quoi;
    EXPECT_EQ(r.abimees.size(), c.entiere ? 0u : 1u) << c.quoi;
    if (c.entiere && !r.copies.empty()) {
      EXPECT_EQ(r.copies[0].moment, c.valeur) << c.quoi;
    }
  }
}

TEST(Secours, SymbolicLinksAndOtherUsersAreRefused) {
  auto t = tables_vides();
  {  // the folder a link
    Etat e;
    std::filesystem::create_directories(e.racine.sous("ailleurs"));
    std::filesystem::create_directories(e.racine.sous("etat"));
    std::filesystem::create_directory_symlink(e.racine.sous("ailleurs"), e.dossier);
    Secours a = e.instance(1);
    EXPECT_EQ(a.ecris(*t, 1, {}), REFUSE);
    EXPECT_TRUE(contenu(e.racine.sous("ailleurs")).empty());
  }
  {  // a copy that is a link: not read, not followed
    Etat e;
    {
      Secours a = e.instance(1);
      ASSERT_EQ(a.ecris(*t, 1, {}), 0);
    }
    std::filesystem::rename(e.dossier + "/base.1", e.racine.sous("vraie"));
    std::filesystem::create_symlink(e.racine.sous("vraie"), e.dossier + "/base.1");
    Recherche r = e.instance(2).cherche();
    EXPECT_TRUE(r.copies.empty());
    EXPECT_EQ(r.refusees, std::vector<std::string>{e.dossier + "/base.1"});
  }
  if (::geteuid() != 0) GTEST_SKIP() << "another user's files need root";
  {  // another user's copy, another user's folder
    Etat e;
    {
      Secours a = e.instance(1);
      ASSERT_EQ(a.ecris(*t, 1, {}), 0);
    }
    ASSERT_EQ(::chown((e.dossier + "/base.1").c_str(), 4321, 4321), 0);
    Recherche r = e.instance(2).cherche();
    EXPECT_TRUE(r.copies.empty());
    EXPECT_EQ(r.refusees.size(), 1u);
    ASSERT_EQ(::chown(e.dossier.c_str(), 4321, 4321), 0);
    Secours b = e.instance(3);
    EXPECT_EQ(b.ecris(*t, 1, {}), REFUSE);
  }
}

TEST(Secours, AFolderOpenToOthersIsClosedToThem) {
  Etat e;
  std::filesystem::create_directories(e.dossier);
  ASSERT_EQ(::chmod(e.dossier.c_str(), 0755), 0);
  Secours a = e.instance(1);
  ASSERT_EQ(a.ecris(*tables_vides(), 1, {}), 0);
  struct stat st;
  ASSERT_EQ(::stat(e.dossier.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(Secours, NoStateDirectory) {
  Secours a("", "base", 1);
  EXPECT_EQ(a.ecris(*tables_vides(), 1, {}), SANS_DOSSIER);
  EXPECT_TRUE(a.cherche().copies.empty());
  EXPECT_FALSE(a.presente());
}

// Every step of a write failing, then stopping there as a kill would: the
// copy on disk is always the earlier one or the new one, whole, and the
// next instance takes it back and removes the temporary left behind.
TEST(Secours, AFailureOrACrashAtEveryStepLeavesAWholeCopy) {
  auto ancien = tables_au_hasard({3, 2, 1, 0, 4}, 11);
  auto nouveau = tables_au_hasard({4, 2, 5, 1, 4}, 12);
  for (int n = 0; n <= 6; ++n) {
    for (const bool crash : {false, true}) {
      Etat e;
      {
        Secours a = e.instance(1);
        ASSERT_EQ(a.ecris(*ancien, 10, {}), 0);
        const std::string avant = lis_fichier(e.dossier + "/base.1");
        a.panne = [&](int etape) {
          if (etape != n) return 0;
          if (crash) throw n;
          return EIO;
        };
        int r = 0;
        try {
          r = a.ecris(*nouveau, 20, {});
        } catch (int) {
          r = -100;
        }
        if (!crash) {
          EXPECT_EQ(r, EIO) << n;
          if (n < 6) {
            EXPECT_EQ(lis_fichier(e.dossier + "/base.1"), avant) << n;
            EXPECT_EQ(contenu(e.dossier).size(), 1u) << n;
          }
        }
      }
      Secours b = e.instance(2);
      Recherche r = b.cherche();
      ASSERT_EQ(r.copies.size(), 1u) << n << crash;
      const bool neuve = n == 6;
      EXPECT_EQ(r.copies[0].moment, neuve ? 20 : 10) << n << crash;
      auto u = tables_vides();
      b.reprend(std::move(r.copies[0]), *u);
      memes_donnees(neuve ? *nouveau : *ancien, *u);
      EXPECT_EQ(contenu(e.dossier).size(), 1u) << n << crash;
    }
  }
}

TEST(Secours, TheOwnersTemporaryStaysWhileItWrites) {
  Etat e;
  auto t = tables_vides();
  Secours a = e.instance(1);
  ASSERT_EQ(a.ecris(*t, 1, {}), 0);
  // Stopped between the write and the rename, alive: its temporary is held.
  a.panne = [&](int etape) {
    if (etape == 5) {
      EXPECT_TRUE(e.instance(2).cherche().copies.empty());
      EXPECT_EQ(contenu(e.dossier).count(nom_temporaire("base.1")), 1u);
    }
    return 0;
  };
  ASSERT_EQ(a.ecris(*t, 2, {}), 0);
  EXPECT_EQ(contenu(e.dossier).size(), 1u);
}

namespace {

constexpr uid_t AUTRE = 4242;  // a user with no account, for root's tests

// Every name under a folder, the folder too: owner and mode.
std::map<std::string, std::pair<uid_t, mode_t>> arbre(const std::string& d) {
  std::map<std::string, std::pair<uid_t, mode_t>> r;
  struct stat st;
  if (::lstat(d.c_str(), &st) == 0) r["."] = {st.st_uid, st.st_mode};
  std::error_code ec;
  for (const auto& e : std::filesystem::recursive_directory_iterator(d, ec))
    if (::lstat(e.path().c_str(), &st) == 0)
      r[std::filesystem::relative(e.path(), d).string()] = {st.st_uid, st.st_mode};
  return r;
}

// What f gives when run by user AUTRE, in a child process.
int en_tant_qu_autre(const std::function<int()>& f) {
  int tube[2];
  if (::pipe(tube) != 0) return -100;
  Descripteur lecture(tube[0]), ecriture(tube[1]);
  const pid_t enfant = ::fork();
  if (enfant == 0) {
    lecture = Descripteur();
    int r = -101;
    if (::setgroups(0, nullptr) == 0 && ::setgid(AUTRE) == 0 && ::setuid(AUTRE) == 0) r = f();
    if (::write(ecriture.fd(), &r, sizeof r) != sizeof r) ::_exit(1);
    ::_exit(0);
  }
  ecriture = Descripteur();
  int r = -102;
  if (enfant < 0 || ::read(lecture.fd(), &r, sizeof r) != sizeof r) r = -103;
  if (enfant > 0) ::waitpid(enfant, nullptr, 0);
  return r;
}

}  // namespace

// A link planted on the way to the folder is not followed: nothing is made,
// written or chmod-ed where it leads, even a folder of the copies there.
TEST(SecoursChemin, ALinkOnTheWayIsRefusedAndNotFollowed) {
  for (const std::string lien : {".local", ".local/state"}) {
    DossierTemporaire racine;
    const std::string maison = racine.sous("maison"), cible = racine.sous("cible");
    const std::string dossier = dossier_secours(nullptr, maison.c_str());
    std::filesystem::create_directories(std::filesystem::path(maison + "/" + lien).parent_path());
    std::filesystem::create_directories(cible + dossier.substr((maison + "/" + lien).size()));
    for (const auto& [nom, proprietaire] : arbre(cible))
      ASSERT_EQ(::chmod((cible + "/" + nom).c_str(), 0755), 0);
    std::filesystem::create_directory_symlink(cible, maison + "/" + lien);
    const auto avant = arbre(cible);

    Secours a(dossier, "base", 1);
    EXPECT_EQ(a.ecris(*tables_vides(), 1, {}), REFUSE) << lien;
    EXPECT_TRUE(a.cherche().copies.empty()) << lien;
    EXPECT_EQ(arbre(cible), avant) << lien;
    // Off for the session, even once the link is gone.
    std::filesystem::remove(maison + "/" + lien);
    EXPECT_EQ(a.ecris(*tables_vides(), 2, {}), REFUSE) << lien;
    EXPECT_FALSE(std::filesystem::exists(dossier)) << lien;
  }
}

// Root with another user's HOME (su without -, sudo -E): nothing is made in
// that home and nothing in it changes, whichever of its folders is that
// user's.
TEST(SecoursChemin, AnotherUsersHomeIsLeftAlone) {
  if (::geteuid() != 0) GTEST_SKIP() << "another user's folders need root";
  for (const std::string a_autrui : {"", "/.local", "/.local/state"}) {
    DossierTemporaire racine;
    const std::string maison = racine.sous("maison");
    std::filesystem::create_directories(maison + a_autrui);
    ASSERT_EQ(::chown((maison + a_autrui).c_str(), AUTRE, AUTRE), 0);
    for (const auto& [nom, proprietaire] : arbre(maison))
      ASSERT_EQ(::chmod((maison + "/" + nom).c_str(), 0755), 0);
    const auto avant = arbre(maison);

    Secours a(dossier_secours(nullptr, maison.c_str()), "base", 1);
    EXPECT_EQ(a.ecris(*tables_vides(), 1, {}), REFUSE) << a_autrui;
    EXPECT_TRUE(a.cherche().copies.empty()) << a_autrui;
    EXPECT_EQ(arbre(maison), avant) << a_autrui;
  }
}

// Run by an ordinary user: root's folders lead to the user's home, but
// nothing is made inside one of root's, even one open to anyone.
TEST(SecoursChemin, RootsFoldersArePassedThroughButNeverMadeInto) {
  if (::geteuid() != 0) GTEST_SKIP() << "running as another user needs root";
  DossierTemporaire racine;
  ASSERT_EQ(::chmod(racine.chemin().c_str(), 0755), 0);
  const std::string maison = racine.sous("maison"), commun = racine.sous("commun"),
                    laissee = racine.sous("laissee");
  for (const std::string& d : {maison, commun, laissee + "/.local"})
    std::filesystem::create_directories(d);
  ASSERT_EQ(::chown(maison.c_str(), AUTRE, AUTRE), 0);
  ASSERT_EQ(::chmod(commun.c_str(), 0777), 0);
  // A .local of root's in the user's home, as root's earlier runs made it.
  ASSERT_EQ(::chown(laissee.c_str(), AUTRE, AUTRE), 0);
  ASSERT_EQ(::chmod((laissee + "/.local").c_str(), 0777), 0);

  const auto tables = tables_vides();
  const struct {
    const char* quoi;
    std::string dossier;
    int attendu;
  } cas[] = {
      {"the user's home", dossier_secours(nullptr, maison.c_str()), 0},
      {"a state folder of root's open to anyone", dossier_secours(commun.c_str(), nullptr), REFUSE},
      {"root's .local in the user's home", dossier_secours(nullptr, laissee.c_str()), REFUSE},
  };
  for (const auto& c : cas)
    EXPECT_EQ(en_tant_qu_autre([&] { return Secours(c.dossier, "base", 1).ecris(*tables, 1, {}); }),
              c.attendu)
        << c.quoi;
  // Made by the user, 0700 each, the copy in the last.
  const auto fait = arbre(maison);
  for (const char* nom : {".local", ".local/state", ".local/state/billetterie"}) {
    ASSERT_EQ(fait.count(nom), 1u) << nom;
    EXPECT_EQ(fait.at(nom), std::make_pair(AUTRE, mode_t{S_IFDIR | 0700})) << nom;
  }
  EXPECT_EQ(fait.count(".local/state/billetterie/base.1"), 1u);
  EXPECT_EQ(arbre(commun).size(), 1u);
  EXPECT_EQ(arbre(laissee + "/.local").size(), 1u);
}
