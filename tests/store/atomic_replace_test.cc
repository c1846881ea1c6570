// One file replaced on its own (remplace_fichier), cut at every operation:
// the old file or the new one stands whole, and no temporary outlives the
// next replacement.
#include "support/replace_file.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "support/simulated_disk.h"

namespace {

void remplace(DisqueSimule& d, const std::string& octets) {
  Descripteur dossier;
  if (const int err = d.ouvre_dossier("x/", dossier); err != 0)
    arret(codesysteme(err), emplacement(Action::ENREGISTRE, 0, Etape::OUVRE_DOSSIER));
  remplace_fichier(d, dossier.fd(), Action::ENREGISTRE, 1, "copie", octets.data(), octets.size(),
                   Attributs{0600});
}

}  // namespace

TEST(ReplaceFile, EveryCutLeavesTheOldFileOrTheNewOneWhole) {
  for (const Etat& avant : {Etat{}, Etat{{"copie", Entree{"ancien contenu", 0600, false}}}}) {
    DisqueSimule propre(avant);
    remplace(propre, "nouveau contenu, plus long");
    const Etat apres = propre.etat();
    ASSERT_EQ(apres.size(), 1u);
    ASSERT_EQ(apres.at("copie").octets, "nouveau contenu, plus long");
    for (int n = 1; n <= propre.operations(); ++n) {
      const std::string ici = std::to_string(n) + " " + propre.trace()[n - 1];
      DisqueSimule d(avant);
      d.echoue_a(n, EIO);
      try {
        remplace(d, "nouveau contenu, plus long");
        EXPECT_EQ(propre.trace()[n - 1], "lance_ecriture") << ici;
      } catch (const ArretFichier& a) {
        EXPECT_EQ(a.code, CODE_MATERIEL) << ici;
      }
      // A stop before the rename leaves the old file alone; after it, the new one.
      const Etat e = d.etat();
      EXPECT_TRUE(e == avant || e == apres) << ici;

      DisqueSimule p(avant);
      p.plante_a(n);
      EXPECT_THROW(remplace(p, "nouveau contenu, plus long"), Plantage) << ici;
      for (const Etat& reste : p.coupures()) {
        Etat sans_temporaire = reste;
        sans_temporaire.erase("copie.nouveau");
        const bool entier = sans_temporaire == avant || sans_temporaire == apres;
        EXPECT_TRUE(entier) << ici << ", power cut";
        // The next replacement takes a leftover temporary's name over.
        DisqueSimule suite(reste);
        remplace(suite, "nouveau contenu, plus long");
        EXPECT_EQ(suite.etat(), apres) << ici;
      }
    }
  }
}
