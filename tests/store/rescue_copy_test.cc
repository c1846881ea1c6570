#include "store/rescue_copy.h"

#include <gtest/gtest.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <random>

#include "base/crc32c.h"
#include "store/save_names.h"
#include "model/table_memory.h"
#include "support/data_dir.h"
#include "support/program.h"
#include "support/simulated_disk.h"
#include "support/tables_fixture.h"

void PrintTo(const IssueSecours& e, std::ostream* o) {
  *o << "raison " << e.raison << ", errno " << e.err;
}

namespace {

const IssueSecours FAITE{};
const IssueSecours REFUS{IssueSecours::REFUSE};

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
bool memes(const Tables& a, const Tables& b) {
  for (int i = 0; i < NB_TABLES; ++i) {
    const int32_t n = *comptes_de(a)[i];
    if (n != *comptes_de(b)[i] ||
        std::memcmp(debut_table(a, i), debut_table(b, i),
                    static_cast<size_t>(n) * taille_enregistrement(i)) != 0)
      return false;
  }
  return true;
}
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

struct Lieu {
  DossierTemporaire racine;
  std::string dossier = racine.sous("etat/billetterie");
  Secours instance(long numero) { return Secours(dossier, "base", numero); }
};

// The header's checksum made right for the bytes after it, by its layout.
void scelle(std::string& o) {
  EnTeteSecours en;
  std::memcpy(&en, o.data(), sizeof en);
  en.somme = somme_secours(en.version, o.data() + sizeof en, o.size() - sizeof en);
  std::memcpy(o.data(), &en, sizeof en);
}

}  // namespace

TEST(RescueCopyPlace, FromTheEnvironment) {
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

TEST(RescueCopyName, EveryPathOnePlainNameOfItsOwn) {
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

TEST(RescueCopy, WrittenWholeTakenBackExactlyByTheNextInstance) {
  Lieu e;
  auto t = tables_au_hasard({CAPACITE, CAPACITE, CAPACITE, CAPACITE, CAPACITE}, 7);
  // The data files as the session knew them: the counts file missing.
  Empreinte base;
  for (int i = 0; i < INDEX_NOMBRES; ++i)
    base.fichiers[i] = {true, 1u + i, 1000u + i, -1 - i, (int64_t{1} << 62) + i, 77 * i};
  {
    Secours a = e.instance(100);
    ASSERT_EQ(a.ecris(*t, 1234567890, base), FAITE);
    EXPECT_EQ(contenu(e.dossier).count("base.100"), 1u);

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
  EXPECT_EQ(en.version, 3u);
  EXPECT_EQ(en.somme, crc32c(octets.data() + sizeof en, octets.size() - sizeof en));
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

TEST(RescueCopy, OnlyThisDataDirectorysCopiesTheMostRecentFirst) {
  Lieu e;
  auto t = tables_au_hasard({1, 2, 3, 4, 5}, 1);
  {
    Secours ancienne = e.instance(1), recente = e.instance(2);
    Secours autre(e.dossier, "autrebase", 3);
    ASSERT_EQ(ancienne.ecris(*t, 100, {}), FAITE);
    ASSERT_EQ(recente.ecris(*t, 200, {}), FAITE);
    ASSERT_EQ(autre.ecris(*t, 300, {}), FAITE);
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

// A copy written by an earlier version, under the checksum of its time:
// taken back whole, so that no unsaved work is set aside by an upgrade.
// One of the first layout, written before copies held the files' identity,
// comes back as known to no files, so that a save of it over any data
// files asks.
TEST(RescueCopy, ACopyOfAnEarlierLayoutIsTakenBackWhole) {
  for (const uint32_t version : {VERSION_SECOURS_SANS_EMPREINTE, VERSION_SECOURS_SOMME_ANCIENNE}) {
    Lieu e;
    auto t = tables_au_hasard({2, 1, 0, 0, 3}, 5);
    Empreinte base;
    base.fichiers[0] = {true, 1, 2, 3, 4, 5};
    {
      Secours a = e.instance(1);
      ASSERT_EQ(a.ecris(*t, 42, base), FAITE);
    }
    // The same copy in that layout: in the first, no identity before the
    // counts.
    const bool sans_empreinte = version == VERSION_SECOURS_SANS_EMPREINTE;
    std::string o = lis_fichier(e.dossier + "/base.1");
    EnTeteSecours en;
    std::memcpy(&en, o.data(), sizeof en);
    const std::string corps =
        o.substr(sizeof en + (sans_empreinte ? sizeof(EmpreinteSecours) : 0));
    en.version = version;
    en.longueur = corps.size();
    en.somme = somme_secours(version, corps.data(), corps.size());
    EXPECT_NE(en.somme, crc32c(corps.data(), corps.size())) << version;
    std::string ancienne(sizeof en, '\0');
    std::memcpy(ancienne.data(), &en, sizeof en);
    ecris_fichier(e.dossier + "/base.1", ancienne + corps);

    Secours b = e.instance(2);
    Recherche r = b.cherche();
    ASSERT_EQ(r.copies.size(), 1u) << version;
    EXPECT_TRUE(r.abimees.empty()) << version;
    EXPECT_EQ(r.copies[0].moment, 42) << version;
    EXPECT_EQ(r.copies[0].base, sans_empreinte ? Empreinte{} : base) << version;
    auto u = tables_vides();
    b.reprend(std::move(r.copies[0]), *u);
    memes_donnees(*t, *u);
  }
}

TEST(RescueCopy, ADamagedCopyIsPutAsideAndNotLoaded) {
  const struct {
    const char* quoi;
    void (*abime)(std::string&);
  } cas[] = {
      {"a byte of a record", [](std::string& o) { o[o.size() - 3] ^= 1; }},
      {"cut short", [](std::string& o) { o.resize(o.size() - 1); }},
      {"longer", [](std::string& o) { o += 'x'; }},
      {"another layout", [](std::string& o) { o[8] = 4; }},
      // Each layout is read under its own checksum alone.
      {"the second layout over a CRC", [](std::string& o) { o[8] = 2; }},
      {"the checksum of the earlier layouts",
       [](std::string& o) {
         const uint64_t somme = somme_secours(VERSION_SECOURS_SOMME_ANCIENNE,
                                              o.data() + sizeof(EnTeteSecours),
                                              o.size() - sizeof(EnTeteSecours));
         std::memcpy(o.data() + offsetof(EnTeteSecours, somme), &somme, 8);
       }},
      {"another magic", [](std::string& o) { o[0] = 'X'; }},
      {"only a header's start", [](std::string& o) { o.resize(10); }},
      {"empty", [](std::string& o) { o.clear(); }},
  };
  for (const auto& c : cas) {
    Lieu e;
    auto t = tables_au_hasard({2, 1, 0, 0, 3}, 3);
    {
      Secours a = e.instance(1);
      ASSERT_EQ(a.ecris(*t, 5, {}), FAITE);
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

TEST(RescueCopy, ACountOutOfRangeWithAGoodChecksumIsDamaged) {
  Lieu e;
  auto t = tables_vides();
  {
    Secours a = e.instance(1);
    ASSERT_EQ(a.ecris(*t, 5, {}), FAITE);
  }
  std::string o = lis_fichier(e.dossier + "/base.1");
  const int32_t trop = CAPACITE + 1;
  std::memcpy(o.data() + sizeof(EnTeteSecours) + sizeof(EmpreinteSecours), &trop, 4);
  scelle(o);
  ecris_fichier(e.dossier + "/base.1", o);
  Recherche r = e.instance(2).cherche();
  EXPECT_TRUE(r.copies.empty());
  EXPECT_EQ(r.abimees.size(), 1u);
}

// A copy whose checksum is right for its bytes, one field changed: only
// what the writer itself writes is taken back, at the bounds too.
TEST(RescueCopy, AFieldOutOfRangeUnderAGoodChecksumIsDamaged) {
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
    Lieu e;
    {
      Secours a = e.instance(1);
      ASSERT_EQ(a.ecris(*tables_au_hasard({1, 0, 2, 0, 0}, 4), 5, {}), FAITE);
    }
    std::string o = lis_fichier(e.dossier + "/base.1");
    std::memcpy(o.data() + c.position, &c.valeur, c.taille);
    scelle(o);
    ecris_fichier(e.dossier + "/base.1", o);
    Recherche r = e.instance(2).cherche();
    EXPECT_EQ(r.copies.size(), c.entiere ? 1u : 0u) << c.quoi;
    EXPECT_EQ(r.abimees.size(), c.entiere ? 0u : 1u) << c.quoi;
    if (c.entiere && !r.copies.empty()) {
      EXPECT_EQ(r.copies[0].moment, c.valeur) << c.quoi;
    }
  }
}

TEST(RescueCopy, SymbolicLinksAndOtherUsersAreRefused) {
  auto t = tables_vides();
  {  // the folder a link
    Lieu e;
    std::filesystem::create_directories(e.racine.sous("ailleurs"));
    std::filesystem::create_directories(e.racine.sous("etat"));
    std::filesystem::create_directory_symlink(e.racine.sous("ailleurs"), e.dossier);
    Secours a = e.instance(1);
    EXPECT_EQ(a.ecris(*t, 1, {}), REFUS);
    EXPECT_TRUE(contenu(e.racine.sous("ailleurs")).empty());
  }
  {  // a copy that is a link: not read, not followed
    Lieu e;
    {
      Secours a = e.instance(1);
      ASSERT_EQ(a.ecris(*t, 1, {}), FAITE);
    }
    std::filesystem::rename(e.dossier + "/base.1", e.racine.sous("vraie"));
    std::filesystem::create_symlink(e.racine.sous("vraie"), e.dossier + "/base.1");
    Recherche r = e.instance(2).cherche();
    EXPECT_TRUE(r.copies.empty());
    EXPECT_EQ(r.refusees, std::vector<std::string>{e.dossier + "/base.1"});
  }
  if (::geteuid() != 0) GTEST_SKIP() << "another user's files need root";
  {  // another user's copy, another user's folder
    Lieu e;
    {
      Secours a = e.instance(1);
      ASSERT_EQ(a.ecris(*t, 1, {}), FAITE);
    }
    ASSERT_EQ(::chown((e.dossier + "/base.1").c_str(), 4321, 4321), 0);
    Recherche r = e.instance(2).cherche();
    EXPECT_TRUE(r.copies.empty());
    EXPECT_EQ(r.refusees.size(), 1u);
    ASSERT_EQ(::chown(e.dossier.c_str(), 4321, 4321), 0);
    Secours b = e.instance(3);
    EXPECT_EQ(b.ecris(*t, 1, {}), REFUS);
  }
}

TEST(RescueCopy, AFolderOpenToOthersIsClosedToThem) {
  Lieu e;
  std::filesystem::create_directories(e.dossier);
  ASSERT_EQ(::chmod(e.dossier.c_str(), 0755), 0);
  Secours a = e.instance(1);
  ASSERT_EQ(a.ecris(*tables_vides(), 1, {}), FAITE);
  struct stat st;
  ASSERT_EQ(::stat(e.dossier.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(RescueCopy, NoStateDirectory) {
  DisqueSimule d;
  Secours a("", "base", 1, d);
  EXPECT_EQ(a.ecris(*tables_vides(), 1, {}), IssueSecours{IssueSecours::SANS_DOSSIER});
  EXPECT_TRUE(a.cherche().copies.empty());
  // Nothing looked at, nothing written: no copy stands.
  a.supprime();
  EXPECT_EQ(d.operations(), 0);
}

namespace {

// The folder of the copies on the simulated disk, whose root stands for /.
const std::string SIMULE = "/etat/billetterie";

// The files of that folder in a state of the disk, by name.
std::map<std::string, std::string> copies_de(const Etat& e) {
  std::map<std::string, std::string> r;
  const std::string dans = SIMULE.substr(1) + "/";
  for (const auto& [chemin, entree] : e)
    if (chemin.starts_with(dans) && !entree.dossier) r[chemin.substr(dans.size())] = entree.octets;
  return r;
}

enum class Reprise { AUCUNE, ANCIENNE, NOUVELLE, AUTRE };

// The next instance, a process of its own, on what a write left: the copy
// it takes back whole (the earlier one at time 10, the new one at 20), if
// any, the folder then holding nothing else.
Reprise reprise(const Etat& reste, const Tables& ancien, const Tables& nouveau) {
  DisqueSimule d(reste);
  Secours b(SIMULE, "base", 2, d);
  Recherche r = b.cherche();
  if (!r.abimees.empty() || !r.refusees.empty() || r.copies.size() > 1) return Reprise::AUTRE;
  if (r.copies.empty()) return copies_de(d.etat()).empty() ? Reprise::AUCUNE : Reprise::AUTRE;
  const int64_t moment = r.copies[0].moment;
  auto u = tables_vides();
  b.reprend(std::move(r.copies[0]), *u);
  const auto copies = copies_de(d.etat());
  if (copies.size() != 1 || copies.count("base.2") != 1) return Reprise::AUTRE;
  if (moment == 10 && memes(*u, ancien)) return Reprise::ANCIENNE;
  if (moment == 20 && memes(*u, nouveau)) return Reprise::NOUVELLE;
  return Reprise::AUTRE;
}

}  // namespace

// Every operation of a write failing, then stopping there as a kill would,
// then the power cut there with what no flush made durable lost: the copy
// on disk is always the earlier one or the new one, whole, and the next
// instance takes it back and removes the temporary left behind. Over the
// instance's earlier copy, and as the first copy, its folders made.
TEST(RescueCopy, AFailureOrACrashAtEveryStepLeavesAWholeCopy) {
  auto ancien = tables_au_hasard({3, 2, 1, 0, 4}, 11);
  auto nouveau = tables_au_hasard({4, 2, 5, 1, 4}, 12);
  const struct {
    const char* quoi;
    bool ancienne;  // an earlier copy, flushed, with its folders
  } cas[] = {{"over the earlier copy", true}, {"the first copy", false}};
  const std::string renomme = "renomme " + nom_temporaire("base.1") + " base.1";
  int points = 0, coupures = 0;
  for (const auto& c : cas) {
    const Etat depart = c.ancienne ? Etat{{"etat", Entree{"", 0700, true}},
                                          {"etat/billetterie", Entree{"", 0700, true}}}
                                   : Etat{};
    // The instance, its earlier copy written when there is one.
    auto instance = [&](DisqueSimule& d) {
      auto a = std::make_unique<Secours>(SIMULE, "base", 1, d);
      if (c.ancienne) {
        EXPECT_EQ(a->ecris(*ancien, 10, {}), FAITE) << c.quoi;
      }
      return a;
    };
    const Reprise avant = c.ancienne ? Reprise::ANCIENNE : Reprise::AUCUNE;

    DisqueSimule propre(depart);
    auto a = instance(propre);
    const int deja = propre.operations();
    const auto copies_avant = copies_de(propre.etat());
    ASSERT_EQ(a->ecris(*nouveau, 20, {}), FAITE) << c.quoi;
    const int total = propre.operations() - deja;
    const auto debut = propre.trace().begin() + deja;
    const int engagement =
        static_cast<int>(std::find(debut, propre.trace().end(), renomme) - debut) + 1;
    ASSERT_LE(engagement, total) << c.quoi;
    EXPECT_EQ(reprise(propre.etat(), *ancien, *nouveau), Reprise::NOUVELLE) << c.quoi;
    // Flushed: the folder's names and the copy's bytes (a first copy's
    // folders are never flushed into theirs, and may go with a power cut).
    if (c.ancienne) {
      for (const Etat& reste : propre.coupures())
        EXPECT_EQ(reprise(reste, *ancien, *nouveau), Reprise::NOUVELLE) << "power cut at the end";
    }

    for (int n = 1; n <= total; ++n) {
      const std::string ici = std::string(c.quoi) + ", operation " + std::to_string(n) + " (" +
                              propre.trace()[deja + n - 1] + ")";
      const Reprise attendue = n <= engagement ? avant : Reprise::NOUVELLE;
      ++points;
      {
        DisqueSimule d(depart);
        auto a = instance(d);
        d.echoue_a(d.operations() + n, EIO);
        EXPECT_EQ(a->ecris(*nouveau, 20, {}), IssueSecours::de(EIO)) << ici;
        if (n <= engagement) {
          EXPECT_EQ(copies_de(d.etat()), copies_avant) << ici << ": something left";
        }
        EXPECT_EQ(reprise(d.etat(), *ancien, *nouveau), attendue) << ici << ", failed";
      }
      DisqueSimule d(depart);
      auto a = instance(d);
      d.plante_a(d.operations() + n);
      EXPECT_THROW(a->ecris(*nouveau, 20, {}), Plantage) << ici;
      EXPECT_EQ(reprise(d.etat(), *ancien, *nouveau), attendue) << ici << ", crashed";
      for (const Etat& reste : d.coupures()) {
        ++coupures;
        const Reprise r = reprise(reste, *ancien, *nouveau);
        if (n <= engagement) {
          EXPECT_EQ(r, avant) << ici << ", power cut before the rename";
        } else {
          EXPECT_TRUE(r == avant || r == Reprise::NOUVELLE) << ici << ", power cut";
        }
      }
    }
  }
  RecordProperty("points", points);
  RecordProperty("coupures", coupures);
}

TEST(RescueCopy, TheOwnersTemporaryStaysWhileItWrites) {
  DisqueSimule d;
  auto t = tables_vides();
  Secours a(SIMULE, "base", 1, d);
  ASSERT_EQ(a.ecris(*t, 1, {}), FAITE);
  // Stopped between the write and the rename, alive: its temporary is held.
  const std::string renomme = "renomme " + nom_temporaire("base.1") + " base.1";
  bool vu = false;
  d.espion = [&](const std::string& operation) {
    if (operation != renomme || vu) return;
    vu = true;
    EXPECT_TRUE(Secours(SIMULE, "base", 2, d).cherche().copies.empty());
    EXPECT_EQ(copies_de(d.etat()).count(nom_temporaire("base.1")), 1u);
  };
  ASSERT_EQ(a.ecris(*t, 2, {}), FAITE);
  EXPECT_TRUE(vu);
  EXPECT_EQ(copies_de(d.etat()).size(), 1u);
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

// Another program that looks whether a session runs holds a copy's lock
// for an instant: the instance that starts meanwhile still finds the copy.
// One held all along belongs to a running instance and stays its own.
TEST(RescueCopy, ACopyHeldForAnInstantIsStillFound) {
  const struct {
    int refus;  // how many of the copy's locks are refused, -1 for all
    size_t trouvees;
  } cas[] = {{1, 1}, {2, 1}, {-1, 0}};
  for (const auto& c : cas) {
    DisqueSimule d;
    auto t = tables_au_hasard({1, 2, 3, 4, 5}, 1);
    {
      Secours a(SIMULE, "base", 1, d);
      ASSERT_EQ(a.ecris(*t, 100, {}), FAITE);
    }
    int reste = c.refus;
    d.refuse = [&](const std::string& trace) {
      if (trace != "verrouille" || reste == 0) return 0;
      if (reste > 0) --reste;
      return EWOULDBLOCK;
    };
    Recherche r = Secours(SIMULE, "base", 9, d).cherche();
    ASSERT_EQ(r.copies.size(), c.trouvees) << c.refus;
    EXPECT_TRUE(r.refusees.empty()) << c.refus;
    EXPECT_TRUE(r.abimees.empty()) << c.refus;
    if (c.trouvees == 1) {
      EXPECT_EQ(r.copies[0].nom, "base.1");
    }
  }
}

// A link planted on the way to the folder is not followed: nothing is made,
// written or chmod-ed where it leads, even a folder of the copies there.
TEST(RescueCopyPath, ALinkOnTheWayIsRefusedAndNotFollowed) {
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
    EXPECT_EQ(a.ecris(*tables_vides(), 1, {}), REFUS) << lien;
    EXPECT_TRUE(a.cherche().copies.empty()) << lien;
    EXPECT_EQ(arbre(cible), avant) << lien;
    // Off for the session, even once the link is gone.
    std::filesystem::remove(maison + "/" + lien);
    EXPECT_EQ(a.ecris(*tables_vides(), 2, {}), REFUS) << lien;
    EXPECT_FALSE(std::filesystem::exists(dossier)) << lien;
  }
}

// Root with another user's HOME (su without -, sudo -E): nothing is made in
// that home and nothing in it changes, whichever of its folders is that
// user's.
TEST(RescueCopyPath, AnotherUsersHomeIsLeftAlone) {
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
    EXPECT_EQ(a.ecris(*tables_vides(), 1, {}), REFUS) << a_autrui;
    EXPECT_TRUE(a.cherche().copies.empty()) << a_autrui;
    EXPECT_EQ(arbre(maison), avant) << a_autrui;
  }
}

// Run by an ordinary user: root's folders lead to the user's home, but
// nothing is made inside one of root's, even one open to anyone.
TEST(RescueCopyPath, RootsFoldersArePassedThroughButNeverMadeInto) {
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
    IssueSecours::Raison attendu;
  } cas[] = {
      {"the user's home", dossier_secours(nullptr, maison.c_str()), IssueSecours::FAITE},
      {"a state folder of root's open to anyone", dossier_secours(commun.c_str(), nullptr),
       IssueSecours::REFUSE},
      {"root's .local in the user's home", dossier_secours(nullptr, laissee.c_str()),
       IssueSecours::REFUSE},
  };
  for (const auto& c : cas)
    EXPECT_EQ(en_tant_qu_autre([&] {
                return static_cast<int>(Secours(c.dossier, "base", 1).ecris(*tables, 1, {}).raison);
              }),
              static_cast<int>(c.attendu))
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
