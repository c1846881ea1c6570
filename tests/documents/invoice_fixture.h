// Invoices as their readers see them: the companion run in a scratch
// working directory, its PDF files read back with poppler's tools.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/companion_fixture.h"

// The path of a program found on PATH, or "".
inline std::string sur_le_chemin(const std::string& nom) {
  const char* chemin = std::getenv("PATH");
  std::string reste = chemin ? chemin : "/usr/bin:/bin";
  for (size_t debut = 0; debut <= reste.size();) {
    size_t fin = reste.find(':', debut);
    if (fin == std::string::npos) fin = reste.size();
    const std::string essai = reste.substr(debut, fin - debut) + "/" + nom;
    if (fin > debut && ::access(essai.c_str(), X_OK) == 0) return essai;
    debut = fin + 1;
  }
  return "";
}

inline bool poppler_la() {
  return !sur_le_chemin("pdftotext").empty() && !sur_le_chemin("pdfinfo").empty() &&
         !sur_le_chemin("pdffonts").empty();
}

#define EXIGE_POPPLER()                                                                     \
  do {                                                                                      \
    if (!poppler_la())                                                                      \
      GTEST_SKIP() << "poppler-utils (pdftotext, pdfinfo, pdffonts) is not installed: "     \
                      "apt-get install poppler-utils";                                      \
  } while (0)

// A complete issuer file, with the century.
inline const char* const EMETTEUR_COMPLET =
    "# L emetteur des factures\n"
    "nom = Billetterie Kelvora\n"
    "adresse = 12, rue des Arts\n"
    "adresse = 37000 Tours\n"
    "identifiant = SIRET 123 456 789 00012\n"
    "tva = TVA non applicable, article 293 B du CGI\n"
    "conditions = Paiement à 30 jours par virement\n"
    "retard = Pénalités de retard : trois fois le taux d’intérêt légal\n"
    "siecle = 20\n";

struct TravailFactures : Travail {
  // One of poppler's tools on a file of the working directory; its
  // standard output.
  std::string outil(const std::string& nom, std::vector<std::string> arguments) const {
    const Execution r = lance("", racine.chemin(), 20.0, sur_le_chemin(nom), arguments);
    EXPECT_EQ(r.statut, 0) << nom << ": " << r.erreurs;
    return r.ecrit;
  }
  // pdftotext -layout, the space before each euro sign dropped.
  std::string texte(const std::string& pdf) const {
    std::string t = outil("pdftotext", {"-layout", pdf, "-"});
    for (size_t i = t.find(" €"); i != std::string::npos; i = t.find(" €", i)) t.erase(i, 1);
    return t;
  }
  std::string infos(const std::string& pdf) const { return outil("pdfinfo", {pdf}); }
  std::string polices(const std::string& pdf) const { return outil("pdffonts", {pdf}); }
  void emetteur(const std::string& contenu = EMETTEUR_COMPLET) const {
    ecris_fichier(kel + "/emetteur.txt", contenu);
  }
};
