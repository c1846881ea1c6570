// billetterie-donnees facture and factures: the documents read back with
// pdftotext, pdfinfo and pdffonts, as a reader's tools see them; the
// billing rule's edges; the refusals, each with its status and its one
// line, nothing written; the month's batch.
#include <sys/stat.h>

#include <functional>
#include <sstream>

#include "documents/invoice_fixture.h"
#include "model/seats.h"
#include "support/hostile_text.h"

namespace {

// The lines of a text that hold every one of the pieces.
int lignes_avec(const std::string& texte, const std::vector<std::string>& pieces) {
  std::istringstream in(texte);
  int n = 0;
  for (std::string l; std::getline(in, l);) {
    bool toutes = true;
    for (const std::string& p : pieces) toutes = toutes && l.find(p) != std::string::npos;
    n += toutes;
  }
  return n;
}

int occurrences(const std::string& texte, const std::string& piece) {
  int n = 0;
  for (size_t i = texte.find(piece); i != std::string::npos; i = texte.find(piece, i + 1)) ++n;
  return n;
}

// Nothing of a document in the working directory: no PDF, no temporary.
void rien_d_ecrit(const TravailFactures& w) {
  for (const auto& [nom, c] : contenu(w.racine.chemin()))
    EXPECT_TRUE(nom.find(".pdf") == std::string::npos && nom.find(".nouveau") == std::string::npos)
        << nom;
}

// The document puts no-break spaces in amounts ("1 500 €"); pdftotext
// gives them back as plain spaces, and keeps the one before the euro sign
// or not depending on the glyphs' widths: texte() drops it.
const std::string NBSP = " ";
std::string euros(const std::string& chiffres) { return chiffres + "€"; }

// A council with n orders of one show in February 2025, their places 1 to
// 3 over the three seat types, and its March invoice; the show's name and
// place as given. The seats left and the council's list agree with the
// orders, so that verifier finds nothing.
std::unique_ptr<Tables> jeu_de_lignes(int n, std::string_view nom, std::string_view lieu) {
  auto t = tables_vides();
  spectacle& s = ajoute(*t, unspectacle(nom, {1, 6, 25}, {30, 20, 10}, {500, 500, 500}, lieu));
  comite ce = uncomite("CE Gamma", {}, "3 quai des Brumes", "Nantes", 44000);
  int32_t montant = 0;
  for (int i = 0; i < n; ++i) {
    const char type = static_cast<char>('a' + i % 3);
    const int32_t places = 1 + i % 3;
    ajoute(*t, unecommande(GENRE_SPECTACLE, 0, 0, places, {1 + i % 28, 2, 25}, type));
    *comptereste(s, type) -= places;
    montant += places * (type == 'a' ? 30 : type == 'b' ? 20 : 10);
    ce.listecomm[ce.nbcomm++] = i;
  }
  ajoute(*t, ce);
  ajoute(*t, unefacture(0, montant, 3, 25));
  return t;
}

}  // namespace

TEST(InvoiceDocument, HoldsTheIssuerTheCouncilTheLinesAndTheTotal) {
  EXIGE_POPPLER();
  TravailFactures w;
  enregistrer(*jeu_de_base(), w.f);
  w.emetteur();
  // An earlier file of the same name is replaced whole.
  ecris_fichier(w.racine.sous("facture-0001.pdf"), std::string(100000, 'x'));
  const Execution r = w.donnees({"facture", "1"});
  ASSERT_EQ(r.statut, 0) << r.erreurs;
  EXPECT_EQ(r.ecrit, "Facture 1 ecrite dans facture-0001.pdf : CE Alpha, 40 euros, 1 page(s)\n");
  EXPECT_EQ(r.erreurs, "");

  const std::string t = w.texte("facture-0001.pdf");
  for (const char* piece :
       {"Billetterie Kelvora", "12, rue des Arts", "SIRET 123 456 789 00012", "Facture n° 1",
        "Date d’émission : ", "Commandes de décembre 2024", "page 1 / 1", "Facturé à", "CE Alpha",
        "1, rue de la Paix", "37000 Tours", "TVA non applicable, article 293 B du CGI",
        "Paiement à 30 jours par virement", "Pénalités de retard"})
    EXPECT_NE(t.find(piece), std::string::npos) << piece << "\n" << t;
  // The one billed order on one line, its columns in order; its place, with
  // the stored CR LF made visible, under its name.
  EXPECT_EQ(lignes_avec(t, {"2 ", "15/12/2024", "Concert", "type C", " 2 ", euros("20"),
                            euros("40")}),
            1)
      << t;
  EXPECT_EQ(lignes_avec(t, {"Salle^M^JPleyel"}), 1) << t;
  EXPECT_EQ(lignes_avec(t, {"Total à payer", euros("40")}), 1) << t;
  // The order of May is not this invoice's.
  EXPECT_EQ(t.find("Cyrano"), std::string::npos);

  const std::string i = w.infos("facture-0001.pdf");
  EXPECT_NE(i.find("Pages:           1\n"), std::string::npos) << i;
  EXPECT_NE(i.find("Page size:       595.276 x 841.89 pts (A4)"), std::string::npos) << i;
  // Every font is DejaVu, embedded.
  const std::string p = w.polices("facture-0001.pdf");
  EXPECT_NE(p.find("DejaVuSans"), std::string::npos) << p;
  std::istringstream polices(p);
  std::string ligne;
  std::getline(polices, ligne), std::getline(polices, ligne);
  while (std::getline(polices, ligne)) {
    EXPECT_NE(ligne.find("DejaVu"), std::string::npos) << ligne;
    EXPECT_NE(ligne.find(" yes yes "), std::string::npos) << ligne;
  }

  struct stat st;
  ASSERT_EQ(::stat(w.racine.sous("facture-0001.pdf").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u & ~0022u);  // as the file it replaced
  EXPECT_EQ(contenu(w.racine.chemin()).count("facture-0001.pdf.nouveau"), 0u);
}

// The complete issuer file, then n mentions, each on a line of its own.
std::string mentions_a_foison(int n) {
  std::string e = EMETTEUR_COMPLET;
  for (int k = 1; k <= n; ++k)
    e += "mention = Mention " + std::to_string(k) + " : clause de l’émetteur\n";
  return e;
}

TEST(InvoiceDocument, FollowsTheBillingRuleToItsEdges) {
  EXIGE_POPPLER();
  const std::string LONG(240, 'L');
  const size_t k = NOM_HOSTILE_INERTE.find(" <U+202E>");
  const std::pair COUPE{NOM_HOSTILE_INERTE.substr(0, k), NOM_HOSTILE_INERTE.substr(k + 1)};
  const struct Cas {
    const char* nom;
    std::function<std::unique_ptr<Tables>()> jeu;
    int32_t facture;
    int pages;
    std::vector<std::vector<std::string>> lignes;  // each once on a line of its own
    std::vector<std::string> absents;
    std::string emetteur = EMETTEUR_COMPLET;
  } cas[] = {
      {"january bills december of the year before and month 0 of its own",
       [] {
         auto t = tables_vides();
         ajoute(*t, unspectacle("Nuit", {1, 6, 25}, {30, 20, 10}, {9, 9, 9}, "Arènes"));
         t->spectacles[0].restea = 7, t->spectacles[0].restec = 6;
         ajoute(*t, uncomite("CE Delta", {0, 1, 2, 3}, "4 rue Neuve", "Lyon", 69000));
         ajoute(*t, unecommande(GENRE_SPECTACLE, 0, 0, 2, {15, 12, 24}, 'c'));
         ajoute(*t, unecommande(GENRE_SPECTACLE, 0, 0, 1, {3, 0, 25}, 'a'));
         ajoute(*t, unecommande(GENRE_SPECTACLE, 0, 0, 1, {5, 1, 25}, 'a'));
         ajoute(*t, unecommande(GENRE_SPECTACLE, 0, 0, 1, {20, 11, 24}, 'c'));
         ajoute(*t, unefacture(0, 50, 1, 25));
         return t;
       },
       0, 1,
       {{"Commandes de décembre 2024 et du mois 0 de 2025"},
        {"0 ", "15/12/2024", "Nuit", "type C", euros("10"), euros("20")},
        {"1 ", "03/00/2025", "Nuit", "type A", euros("30"), euros("30")},
        {"Total à payer", euros("50")}},
       {"05/01/2025", "20/11/2024"}},
      {"an invoice of 0 euro",
       [] {
         auto t = tables_vides();
         ajoute(*t, unesortie("Marche libre", {0, 0, 0}, "Caen"));
         ajoute(*t, uncomite("CE Zero", {0}, "", "Caen", 14000));
         ajoute(*t, unecommande(GENRE_SORTIE, 0, 0, 1, {9, 4, 25}, 'b'));
         ajoute(*t, unefacture(0, 0, 5, 25));
         return t;
       },
       0, 1,
       {{"Commandes d’avril 2025"}, {"09/04/2025", "Marche libre", "catégorie E", euros("0")}, {"Total à payer", euros("0")}},
       {}},
      {"many lines go across pages, the header on each",
       [] { return jeu_de_lignes(45, "Opéra", "Nantes"); }, 0, 3,
       {{"page 1 / 3"}, {"page 2 / 3"}, {"page 3 / 3"}, {"44 ", "17/02/2025", "type C", euros("30")},
        {"Total à payer", euros("1" + NBSP + "500")}},
       {}},
      // (pdftotext gives the whole name behind an ellipsis; where it is
      // drawn is seen below, with -bbox.)
      {"a name too long for its column, the line still whole",
       [LONG] { return jeu_de_lignes(1, LONG, "Théâtre " + LONG); }, 0, 1,
       {{"LLLL", "type A", euros("30"), euros("30")}, {"Théâtre LLL"}},
       {}},
      {"CP850 texts read as such, control characters shown",
       [] {
         auto t = jeu_de_lignes(1, "Th\xC3\xA9\xC3\xA2tre\x1b[31m rouge", "Quai\x7f");
         ecriretexte(t->comites[0].nom, "Comit\x82 d'\x82tablissement\x07");
         return t;
       },
       0, 1,
       {{"Comité d'établissement^G"}, {"Théâtre^[[31m rouge", "type A"}, {"Quai^?"}},
       {"\x1b", "\x07", "\x7f"}},
      {"a hostile name shown as every output shows it",
       [] {
         auto t = jeu_de_lignes(1, "Op\xC3\xA9ra", "Nantes");
         ecriretexte(t->comites[0].nom, NOM_HOSTILE);
         return t;
       },
       // On two lines, the box's width, broken at the space before <U+202E>.
       0, 1, {{COUPE.first}, {COUPE.second}},
       {"\x1b", "\x07", "\xc2\x9b", "\xe2\x80\xae", "\xe2\x81\xa6", "\xe2\x80\xa8"}},
      {"more mentions than a page holds go on to the next one, none left out",
       [] { return jeu_de_lignes(1, "Opéra", "Nantes"); }, 0, 3,
       {{"page 1 / 3"}, {"page 3 / 3"}, {"Total à payer", euros("30")}, {"Mention 1 :"},
        {"Mention 40 :"}, {"Mention 60 :"}},
       {}, mentions_a_foison(60)},
  };
  for (const Cas& c : cas) {
    TravailFactures w;
    enregistrer(*c.jeu(), w.f);
    w.emetteur(c.emetteur);
    const Execution r = w.donnees({"facture", std::to_string(c.facture), "--sortie", "f/x.pdf"});
    ASSERT_EQ(r.statut, 0) << c.nom << ": " << r.erreurs;
    const std::string t = w.texte("f/x.pdf");
    EXPECT_EQ(occurrences(t, "Facture n° " + std::to_string(c.facture)), c.pages) << c.nom;
    EXPECT_NE(w.infos("f/x.pdf").find("Pages:           " + std::to_string(c.pages) + "\n"),
              std::string::npos)
        << c.nom;
    for (const auto& l : c.lignes) {
      EXPECT_EQ(lignes_avec(t, l), 1) << c.nom << ": " << l[0] << "\n" << t;
    }
    for (const std::string& a : c.absents) EXPECT_EQ(t.find(a), std::string::npos) << c.nom << t;
  }
}

TEST(InvoiceDocument, RefusesWithAStatusAndOneLineAndWritesNothing) {
  const std::string E = "billetterie-donnees : ";
  const struct Cas {
    const char* nom;
    std::function<void(Tables&)> change;          // the data, before the save
    std::function<void(TravailFactures&)> apres;  // the files, after it
    std::vector<std::string> arguments;
    int statut;
    std::string erreur;  // the whole of standard error; "" for a line of the form below
    std::string debut_erreur;
  } cas[] = {
      {"no such invoice", {}, {}, {"facture", "7"}, 120,
       E + "facture 7 : pas de facture de ce numero (finfact = 2) (code 120)\n", ""},
      {"the council is gone", [](Tables& t) { t.factures[1].ce = 5; }, {},
       {"facture", "1"}, 121,
       E + "facture 1 : ce = 5 ne designe aucun comite (fince = 2), rien n est ecrit (code 121)\n", ""},
      {"the lines do not add up to the amount",
       [](Tables& t) { t.factures[1].montant = 41; }, {}, {"facture", "1"}, 1,
       E + "facture 1 : les lignes font 40 euros, le montant enregistre est 41 euros, rien n est "
           "ecrit (code 1)\n", ""},
      {"an order entered after the invoice",
       [](Tables& t) {
         ajoute(t, unecommande(GENRE_SPECTACLE, 0, 1, 1, {16, 12, 24}, 'c'));
         t.comites[0].listecomm[t.comites[0].nbcomm++] = 3;
         --t.spectacles[1].restec;
       },
       {}, {"facture", "1"}, 1,
       E + "facture 1 : les lignes font 60 euros, le montant enregistre est 40 euros, rien n est "
           "ecrit (code 1)\n", ""},
      {"a set that verifier refuses", [](Tables& t) { t.spectacles[0].restea = 95; }, {},
       {"facture", "1"}, 122, "",
       E + "Informatique/Kelvora/ : 1 probleme(s) que billetterie-donnees verifier detaille"},
      {"an order that cannot be priced", [](Tables& t) { t.commandes[2].categorie = 'x'; }, {},
       {"factures", "--mois", "1", "--annee", "25"}, 122, "", E + "Informatique/Kelvora/ : "},
      {"an issuer file named that does not exist", {}, {}, {"facture", "1", "--emetteur", "absent.txt"},
       2, E + "absent.txt : fichier absent (code 2)\n", ""},
      {"an issuer file with a line of no key",
       {}, [](TravailFactures& w) { w.emetteur("nom = X\nadresse: 1 rue\n"); },
       {"facture", "1"}, 124,
       E + "Informatique/Kelvora/emetteur.txt ligne 2 : ni commentaire ni cle = valeur (code 124)\n", ""},
      {"a data file missing",
       {}, [](TravailFactures& w) { std::filesystem::remove(w.fichier(3)); },
       {"facture", "1"}, 2, E + "Informatique/Kelvora/" + nom_donnees(3) + " : fichier absent (code 2)\n", ""},
  };
  for (const Cas& c : cas) {
    TravailFactures w;
    auto t = jeu_de_base();
    w.emetteur();
    if (c.change) c.change(*t);
    enregistrer(*t, w.f);
    if (c.apres) c.apres(w);
    const Execution r = w.donnees(c.arguments);
    EXPECT_EQ(r.statut, c.statut) << c.nom << ": " << r.erreurs;
    if (!c.erreur.empty()) EXPECT_EQ(r.erreurs, c.erreur) << c.nom;
    else {
      EXPECT_EQ(r.erreurs.rfind(c.debut_erreur, 0), 0u) << c.nom << ": " << r.erreurs;
      EXPECT_NE(r.erreurs.find("(code " + std::to_string(c.statut) + ")\n"), std::string::npos) << r.erreurs;
      EXPECT_EQ(std::count(r.erreurs.begin(), r.erreurs.end(), '\n'), 1) << r.erreurs;
    }
    EXPECT_EQ(r.ecrit, "") << c.nom;
    rien_d_ecrit(w);
  }
}

TEST(InvoiceDocument, WithoutAnIssuerFileShowsABlockToFillIn) {
  EXIGE_POPPLER();
  TravailFactures w;
  enregistrer(*jeu_de_base(), w.f);
  const Execution r = w.donnees({"facture", "0", "--sortie", "sans.pdf"});
  ASSERT_EQ(r.statut, 0) << r.erreurs;
  EXPECT_EQ(r.erreurs,
            "billetterie-donnees : pas de fichier emetteur Informatique/Kelvora/emetteur.txt, les "
            "documents portent un bloc a remplir : ecrivez ce fichier (voir man "
            "billetterie-donnees)\n");
  const std::string t = w.texte("sans.pdf");
  EXPECT_NE(t.find("ÉMETTEUR À RENSEIGNER"), std::string::npos) << t;
  // Without the century, years as the data hold them.
  EXPECT_NE(t.find("Commandes de février 25"), std::string::npos) << t;
  EXPECT_EQ(lignes_avec(t, {"03/02/25", "Chambord", "catégorie E", euros("20")}), 1) << t;
}

TEST(InvoiceDocument, MakesTheMonthsInvoicesOneFileEachOrAllInOne) {
  EXIGE_POPPLER();
  TravailFactures w;
  auto t = jeu_de_base();
  ajoute(*t, unefacture(1, 20, 3, 25));  // invoice 2, the same month as 0
  ajoute(*t, unefacture(1, 21, 3, 25));  // invoice 3, whose lines make 20
  enregistrer(*t, w.f);
  w.emetteur();

  Execution r = w.donnees({"factures", "--mois", "3", "--annee", "2025", "--dossier-sortie", "mars"});
  EXPECT_EQ(r.statut, 1) << r.erreurs;
  EXPECT_EQ(r.ecrit,
            "facture 0000 : CE \"Beta\", 20 euros, mars/facture-0000.pdf\n"
            "facture 0002 : CE \"Beta\", 20 euros, mars/facture-0002.pdf\n");
  EXPECT_EQ(r.erreurs, "billetterie-donnees : facture 3 : les lignes font 20 euros, le montant "
                       "enregistre est 21 euros, rien n est ecrit\n");
  const auto ecrits = contenu(w.racine.sous("mars"));
  EXPECT_EQ(ecrits.size(), 2u);
  EXPECT_NE(w.texte("mars/facture-0002.pdf").find("Facture n° 2"), std::string::npos);

  ajoute(*t, unefacture(1, 20, 3, 25)).montant = 20;
  t->factures[3].montant = 20;
  enregistrer(*t, w.f);
  r = w.donnees({"factures", "--un-seul-fichier", "--mois", "3", "--annee", "25"});
  EXPECT_EQ(r.statut, 0) << r.erreurs;
  EXPECT_EQ(r.ecrit.substr(r.ecrit.rfind("Fichier")),
            "Fichier ecrit : ./factures-03-25.pdf, 4 page(s)\n");
  const std::string tout = w.texte("factures-03-25.pdf");
  for (const char* n : {"Facture n° 0", "Facture n° 2", "Facture n° 3", "Facture n° 4"})
    EXPECT_EQ(occurrences(tout, n), 1) << n;
  EXPECT_EQ(occurrences(tout, "page 1 / 1"), 4);
  EXPECT_NE(w.infos("factures-03-25.pdf").find("Pages:           4\n"), std::string::npos);

  r = w.donnees({"factures", "--mois", "7", "--annee", "25"});
  EXPECT_EQ(r.statut, 0);
  EXPECT_EQ(r.ecrit, "Aucune facture du mois 7 de l annee 25.\n");
}

TEST(InvoiceDocument, TextTooLongForItsColumnStopsBeforeTheNext) {
  EXIGE_POPPLER();
  TravailFactures w;
  const std::string LONG(240, 'L');
  enregistrer(*jeu_de_lignes(1, LONG, "Théâtre " + LONG), w.f);
  w.emetteur();
  ASSERT_EQ(w.donnees({"facture", "0"}).statut, 0);
  // Each word where pdftotext sees it drawn, in points: the name's column
  // ends at 290, the seat type's begins at 296.
  const std::string b = w.outil("pdftotext", {"-bbox", "facture-0000.pdf", "-"});
  int longs = 0;
  bool type_vu = false;
  std::istringstream in(b);
  for (std::string l; std::getline(in, l);) {
    const size_t x = l.find("xMin=\""), X = l.find("xMax=\"");
    if (x == std::string::npos || X == std::string::npos) continue;
    const double xmin = std::stod(l.substr(x + 6)), xmax = std::stod(l.substr(X + 6));
    if (l.find(">LLLL") != std::string::npos) {
      ++longs;
      EXPECT_LE(xmax, 290.0) << l;
    }
    if (l.find(">type<") != std::string::npos) {
      type_vu = true;
      EXPECT_GE(xmin, 296.0) << l;
    }
  }
  EXPECT_EQ(longs, 2) << b;  // the name and the place
  EXPECT_TRUE(type_vu) << b;
}
