// The SQLite copy put in place as every new file is: written through the
// descriptor that created it, whatever is put under its name meanwhile,
// and whole or not at all whichever operation fails or is cut.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <set>
#include <sstream>

#include "dataset/failure.h"
#include "outputs/sqlite_export.h"
#include "support/companion_fixture.h"
#include "support/simulated_disk.h"

namespace {

int exporte(const Fichiers& f, const std::string& fichier, SystemeFichiers& sys) {
  std::ostringstream out, err;
  return exporter_sqlite(f, fichier, FormatCsv{}, out, err, sys);
}

}  // namespace

TEST(SqliteFile, ALinkPutUnderTheTemporaryOnceCreatedIsNeverWrittenThrough) {
  Travail w;
  enregistrer(*jeu_de_base(), w.f);
  // Empty: a database opened on it would be written into it.
  const std::string victime = w.racine.sous("victime");
  ecris_fichier(victime, "");
  SystemeEspionne sys;
  struct stat cree {};
  // The moment the temporary is created, another hand puts a link to the
  // victim in its place.
  sys.apres_ouvre = [&](const std::string& nom, int dossier, int fd) {
    if (nom != "b.db.nouveau" || fd < 0 || cree.st_ino != 0) return;
    ASSERT_EQ(::fstat(fd, &cree), 0);
    ASSERT_EQ(::unlinkat(dossier, nom.c_str(), 0), 0);
    ASSERT_EQ(::symlinkat(victime.c_str(), dossier, nom.c_str()), 0);
  };
  std::set<ino_t> ecrits;
  sys.avant = [&](const std::string& operation, int fd) {
    struct stat st;
    if (operation == "ecrit" && ::fstat(fd, &st) == 0) ecrits.insert(st.st_ino);
  };
  exporte(w.f, w.racine.sous("b.db"), sys);
  ASSERT_NE(cree.st_ino, 0u);
  EXPECT_TRUE(lis_fichier(victime).empty()) << "the victim was written";
  EXPECT_EQ(ecrits, std::set<ino_t>{cree.st_ino});
}

TEST(SqliteFile, EveryFailureOrCutLeavesTheEarlierDatabaseOrTheNewOneWhole) {
  const Fichiers f = fichiers_dans("x/");
  const std::string ancienne = "la base d avant";
  // The data saved, and an earlier database beside it.
  auto depart = [&] {
    auto d = std::make_unique<DisqueSimule>();
    enregistrer(*jeu_de_base(), f, *d);
    Descripteur racine;
    EXPECT_EQ(d->ouvre_dossier(".", racine), 0);
    Descripteur b;
    EXPECT_EQ(d->ouvre(racine.fd(), "b.db", O_WRONLY | O_CREAT, 0644, b), 0);
    EXPECT_EQ(d->ecrit(b.fd(), ancienne.data(), ancienne.size()), 0);
    EXPECT_EQ(d->synchronise(b.fd()), 0);
    EXPECT_EQ(d->ferme(b), 0);
    EXPECT_EQ(d->synchronise(racine.fd()), 0);
    return d;
  };
  auto propre = depart();
  const int deja = propre->operations();
  ASSERT_EQ(exporte(f, "b.db", *propre), 0);
  const int total = propre->operations() - deja;
  const Etat apres = propre->etat();
  const std::string nouvelle = apres.at("b.db").octets;
  ASSERT_EQ(nouvelle.compare(0, 16, std::string("SQLite format 3\0", 16)), 0);
  EXPECT_EQ(apres.count("b.db.nouveau"), 0u);

  for (int n = 1; n <= total; ++n) {
    const std::string ici = "operation " + std::to_string(n) + " (" +
                            propre->trace()[deja + n - 1] + ")";
    {
      auto d = depart();
      d->echoue_a(d->operations() + n, EIO);
      try {
        exporte(f, "b.db", *d);
      } catch (const EchecDonnees& e) {
        EXPECT_NE(e.code, 0) << ici;
      }
      const Etat e = d->etat();
      EXPECT_EQ(e.count("b.db.nouveau"), 0u) << ici << ": temporary left";
      const std::string b = e.at("b.db").octets;
      EXPECT_TRUE(b == ancienne || b == nouvelle) << ici << ", failed";
    }
    auto d = depart();
    d->plante_a(d->operations() + n);
    EXPECT_THROW(exporte(f, "b.db", *d), Plantage) << ici;
    for (const Etat& reste : d->coupures()) {
      const auto b = reste.find("b.db");
      ASSERT_NE(b, reste.end()) << ici << ", power cut";
      EXPECT_TRUE(b->second.octets == ancienne || b->second.octets == nouvelle)
          << ici << ", power cut";
    }
  }
}
