// A PDF document drawn straight into its output file: whatever operation
// of the file system fails, the earlier file under the name stays whole or
// the new one is, never a part of it, and no temporary is left.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "dataset/failure.h"
#include "outputs/output_files.h"
#include "drawing/pdf_document.h"
#include "drawing/text_box.h"
#include "support/simulated_disk.h"

namespace {

struct VersFichier final : dessin::Destination {
  explicit VersFichier(FichierEnFlux& f) : fichier(f) {}
  void recoit(const char* octets, size_t n) override { fichier.ajoute(octets, n); }
  FichierEnFlux& fichier;
};

// What pango, cairo and fontconfig keep for the process, given back at
// the end of the test as the program gives it back at its end.
struct FinDessin {
  FinDessin() = default;
  FinDessin(const FinDessin&) = delete;
  FinDessin& operator=(const FinDessin&) = delete;
  ~FinDessin() { dessin::libere_caches(); }
};

// Enough pages of text that the file is written in several pieces.
void ecris_document(SystemeFichiers& sys, int dossier) {
  FichierEnFlux fichier(sys, dossier, "sortie/", "x.pdf");
  VersFichier vers(fichier);
  dessin::DocumentPdf doc("x", vers);
  {
    dessin::Plume p(doc.cr());
    for (int page = 0; page < 80; ++page) {
      if (page > 0) doc.page_suivante();
      for (int l = 0; l < 60; ++l)
        p.ecris("page " + std::to_string(page) + " ligne " + std::to_string(l) + " : " +
                    std::string(static_cast<size_t>(20 + (page * 7 + l) % 50), 'a' + l % 26),
                {40, 40.0 + l * 12, 500}, {});
    }
  }
  doc.termine();
  fichier.termine();
}

}  // namespace

TEST(StreamedOutputFile, AFailureAnywhereLeavesTheEarlierFileOrTheNewOneWhole) {
  const FinDessin fin;
  const Etat depart = {{"x.pdf", Entree{"ancien", 0644}}};
  size_t taille_pdf = 0;
  int operations = 0;
  {
    DisqueSimule disque(depart);
    Descripteur d;
    ASSERT_EQ(disque.ouvre_dossier("sortie", d), 0);
    ecris_document(disque, d.fd());
    const Etat e = disque.etat();
    ASSERT_EQ(e.size(), 1u);
    taille_pdf = e.at("x.pdf").octets.size();
    operations = disque.operations();
  }
  ASSERT_GT(taille_pdf, 2 * FichierEnFlux::TAMPON);
  int echecs = 0;
  for (int n = 2; n <= operations; ++n) {
    DisqueSimule disque(depart);
    Descripteur d;
    ASSERT_EQ(disque.ouvre_dossier("sortie", d), 0);
    disque.echoue_a(n, ENOSPC);
    try {
      ecris_document(disque, d.fd());
    } catch (const EchecDonnees& e) {
      ++echecs;
      EXPECT_TRUE(e.message.rfind("sortie/x.pdf : ", 0) == 0 || e.message.rfind("sortie : ", 0) == 0)
          << n << ": " << e.message;
    }
    const Etat e = disque.etat();
    ASSERT_EQ(e.size(), 1u) << n << ": " << e.begin()->first;
    const std::string& octets = e.at("x.pdf").octets;
    if (octets != "ancien") {
      EXPECT_EQ(octets.size(), taille_pdf) << n;
      EXPECT_EQ(octets.rfind("%PDF-", 0), 0u) << n;
      EXPECT_TRUE(octets.ends_with("%%EOF\n")) << n;
    }
  }
  EXPECT_GT(echecs, 3);
}
