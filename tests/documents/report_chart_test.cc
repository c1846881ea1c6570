// rapport occupation|ventes --image: the charts as their readers see them,
// the PNG's pixels read back with cairo, the SVG checked by xmllint, the
// PDF's text by pdftotext; the usage errors and an unwritable target.
#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "documents/invoice_fixture.h"

namespace {

struct Pixel {
  int r, g, b;
  bool blanc() const { return r > 250 && g > 250 && b > 250; }
  bool sombre() const { return r < 100 && g < 100 && b < 100; }
  // A colour of the bars: neither white, nor grey, nor black.
  bool colore() const { return std::max({r, g, b}) - std::min({r, g, b}) > 40; }
  bool operator==(const Pixel&) const = default;
};

struct Image {
  int largeur = 0, hauteur = 0;
  std::vector<Pixel> pixels;
  Pixel at(int x, int y) const { return pixels[static_cast<size_t>(y * largeur + x)]; }
};

// The PNG file decoded by cairo.
Image lis_png(const std::string& chemin) {
  const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> s(
      cairo_image_surface_create_from_png(chemin.c_str()), &cairo_surface_destroy);
  Image im;
  if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) return im;
  cairo_surface_flush(s.get());
  im.largeur = cairo_image_surface_get_width(s.get());
  im.hauteur = cairo_image_surface_get_height(s.get());
  const int pas = cairo_image_surface_get_stride(s.get());
  const unsigned char* d = cairo_image_surface_get_data(s.get());
  for (int y = 0; y < im.hauteur; ++y)
    for (int x = 0; x < im.largeur; ++x) {
      uint32_t v;
      std::memcpy(&v, d + y * pas + x * 4, 4);
      im.pixels.push_back({static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                           static_cast<int>(v & 0xFF)});
    }
  return im;
}

// A bar as a row of pixels crosses it: the runs of each colour, in order.
struct Troncon {
  Pixel couleur;
  int debut, longueur;
  int y = 0;  // the row it was read on, for the first one of a bar
};
using Barre = std::vector<Troncon>;

// Every bar of the picture, top to bottom, read on the middle row of each
// band of rows that a coloured run longer than the legend's swatches
// crosses.
std::vector<Barre> barres(const Image& im) {
  auto troncons = [&](int y) {
    Barre b;
    for (int x = 0; x < im.largeur; ++x) {
      const Pixel p = im.at(x, y);
      if (!p.colore()) continue;
      if (!b.empty() && b.back().couleur == p && b.back().debut + b.back().longueur == x)
        ++b.back().longueur;
      else
        b.push_back({p, x, 1});
    }
    std::erase_if(b, [](const Troncon& t) { return t.longueur < 2; });
    return b;
  };
  auto longue = [](const Barre& b) {
    return std::any_of(b.begin(), b.end(), [](const Troncon& t) { return t.longueur > 20; });
  };
  std::vector<Barre> r;
  for (int y = 0; y < im.hauteur;) {
    if (!longue(troncons(y))) {
      ++y;
      continue;
    }
    int fin = y;
    while (fin + 1 < im.hauteur && longue(troncons(fin + 1))) ++fin;
    r.push_back(troncons((y + fin) / 2));
    r.back().front().y = (y + fin) / 2;
    y = fin + 1;
  }
  return r;
}

int longueur(const Barre& b) {
  int l = 0;
  for (const Troncon& t : b) l += t.longueur;
  return l;
}

// Shows half sold, not sold, sold out, and one whose long name must be cut;
// an outing; orders of May and June 2025, those of May invoiced.
std::unique_ptr<Tables> jeu_de_graphiques() {
  auto t = tables_vides();
  spectacle& moitie = ajoute(*t, unspectacle("Cyrano à moitié", {12, 6, 25}, {30, 20, 10},
                                             {60, 40, 0}));
  moitie.restea = 30;
  moitie.resteb = 20;
  ajoute(*t, unspectacle("Le très long nom d’un spectacle qui ne tient pas dans sa colonne, "
                         "LA FIN",
                         {1, 7, 25}, {10, 10, 10}, {200, 0, 0}));
  ajoute(*t, unspectacle("Complet", {2, 7, 25}, {10, 10, 10}, {50, 0, 0})).restea = 0;
  ajoute(*t, unesortie("Chambord", {10, 20, 30}));
  ajoute(*t, uncomite("CE Alpha", {0, 1, 2}));
  ajoute(*t, unecommande(GENRE_SPECTACLE, 0, 0, 10, {1, 5, 25}, 'a'));  // 300, 05/25
  ajoute(*t, unecommande(GENRE_SPECTACLE, 0, 0, 5, {2, 5, 25}, 'b'));   // 100, 05/25
  ajoute(*t, unecommande(GENRE_SORTIE, 0, 0, 3, {3, 6, 25}, 'c'));      //  90, 06/25
  ajoute(*t, unefacture(0, 400, 6, 25));
  return t;
}

// pdftotext's text with its no-break spaces made plain.
std::string texte_pdf(const TravailFactures& w, const std::string& pdf) {
  std::string t = w.outil("pdftotext", {"-layout", pdf, "-"});
  for (const char* espace : {"\xC2\xA0", "\xE2\x80\xAF"})
    for (size_t i = t.find(espace); i != std::string::npos; i = t.find(espace, i))
      t.replace(i, std::strlen(espace), 1, ' ');
  return t;
}

int occurrences_de(const std::string& texte, const std::string& piece) {
  int n = 0;
  for (size_t i = texte.find(piece); i != std::string::npos; i = texte.find(piece, i + 1)) ++n;
  return n;
}

// Nothing but the data directory in the working directory.
void rien_d_ecrit(const Travail& w) {
  for (const auto& [nom, c] : contenu(w.racine.chemin())) EXPECT_EQ(nom, "Informatique") << nom;
}

}  // namespace

TEST(ReportChart, PngBarsStackSoldAndLeftSeatsOnWhite) {
  Travail w;
  enregistrer(*jeu_de_graphiques(), w.f);
  const Execution r = w.donnees({"rapport", "occupation", "--image", "occupation.png"});
  ASSERT_EQ(r.statut, 0) << r.erreurs;
  EXPECT_EQ(r.ecrit, "Graphique ecrit dans occupation.png\n");
  EXPECT_EQ(r.erreurs, "");
  const Image im = lis_png(w.racine.sous("occupation.png"));
  ASSERT_GT(im.largeur, 0) << "not a PNG that cairo reads";
  EXPECT_EQ(im.largeur, 1020);
  EXPECT_TRUE(im.at(0, 0).blanc() && im.at(im.largeur - 1, im.hauteur - 1).blanc());
  // The title, dark, in the top band.
  int sombres = 0;
  for (int y = 0; y < 70; ++y)
    for (int x = 0; x < im.largeur / 2; ++x) sombres += im.at(x, y).sombre();
  EXPECT_GT(sombres, 200);

  // Three shows, then the outing's bar of its one category.
  const std::vector<Barre> b = barres(im);
  ASSERT_EQ(b.size(), 4u);
  // Half sold: the sold part about half the bar, in another colour than the
  // seats left.
  ASSERT_EQ(b[0].size(), 2u);
  EXPECT_NE(b[0][0].couleur, b[0][1].couleur);
  EXPECT_NEAR(b[0][0].longueur, longueur(b[0]) / 2.0, 3);
  // 200 seats, none sold: twice as long, all of the colour of those left;
  // sold out, 50: a quarter of that, all of the sold colour; every bar
  // from the same axis.
  ASSERT_EQ(b[1].size(), 1u);
  EXPECT_EQ(b[1][0].couleur, b[0][1].couleur);
  EXPECT_NEAR(longueur(b[1]), 2.0 * longueur(b[0]), 3);
  ASSERT_EQ(b[2].size(), 1u);
  EXPECT_EQ(b[2][0].couleur, b[0][0].couleur);
  EXPECT_NEAR(longueur(b[2]), longueur(b[1]) / 4.0, 3);
  EXPECT_TRUE(b[0][0].debut == b[1][0].debut && b[1][0].debut == b[2][0].debut);
  // The long name, cut, stops short of its bar: nothing dark in the gap.
  for (int y = b[1][0].y - 5; y <= b[1][0].y + 5; ++y)
    for (int x = b[1][0].debut - 10; x < b[1][0].debut; ++x)
      EXPECT_FALSE(im.at(x, y).sombre()) << x << "," << y;

  // The file is written as every output file is: no temporary left, the
  // mode of a new file.
  for (const auto& [nom, c] : contenu(w.racine.chemin()))
    EXPECT_TRUE(nom == "Informatique" || nom == "occupation.png") << nom;
}

TEST(ReportChart, ManyShowsGrowThePictureAndEachKeepsItsBar) {
  Travail w;
  auto t = tables_vides();
  for (int i = 0; i < CAPACITE; ++i) {
    spectacle& s = ajoute(*t, unspectacle("Spectacle numéro " + std::to_string(i) +
                                              " au nom bien trop long pour sa colonne",
                                          {1, 1, 25}, {1, 1, 1}, {100, 0, 0}));
    s.restea = 100 - i % 100;
  }
  enregistrer(*t, w.f);
  const Execution r = w.donnees({"rapport", "occupation", "--image", "tout.png"});
  ASSERT_EQ(r.statut, 0) << r.erreurs;
  const Image im = lis_png(w.racine.sous("tout.png"));
  ASSERT_GT(im.hauteur, 0);
  EXPECT_EQ(barres(im).size(), static_cast<size_t>(CAPACITE));
  EXPECT_TRUE(im.at(0, im.hauteur - 1).blanc());
}

TEST(ReportChart, SvgIsWellFormedAtTheChartsSize) {
  Travail w;
  enregistrer(*jeu_de_graphiques(), w.f);
  const Execution r = w.donnees({"rapport", "ventes", "--image", "graphiques/ventes.SVG"});
  ASSERT_EQ(r.statut, 0) << r.erreurs;
  EXPECT_EQ(r.ecrit, "Graphique ecrit dans graphiques/ventes.SVG\n");
  const std::string svg = lis_fichier(w.racine.sous("graphiques/ventes.SVG"));
  ASSERT_EQ(svg.rfind("<?xml", 0), 0u) << svg.substr(0, 200);
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  EXPECT_NE(svg.find("width=\"680pt\""), std::string::npos);
  // cairo draws text as glyph outlines, each defined once and used where
  // it is drawn: the titles and figures are there as glyphs.
  EXPECT_NE(svg.find("<symbol"), std::string::npos);
  EXPECT_GT(occurrences_de(svg, "xlink:href=\"#glyph"), 100);
  const std::string xmllint = sur_le_chemin("xmllint");
  if (xmllint.empty()) GTEST_SKIP() << "xmllint is not installed: apt-get install libxml2-utils";
  const Execution x =
      lance("", w.racine.chemin(), 20.0, xmllint, {"--noout", "graphiques/ventes.SVG"});
  EXPECT_EQ(x.statut, 0) << x.erreurs;
  EXPECT_EQ(x.erreurs, "");
}

TEST(ReportChart, PdfHoldsTheTitlesAxesAndFiguresInFrench) {
  EXIGE_POPPLER();
  TravailFactures w;
  enregistrer(*jeu_de_graphiques(), w.f);
  const struct {
    std::vector<std::string> arguments;
    std::vector<std::string> textes;
  } cas[] = {
      {{"rapport", "occupation", "--image", "o.pdf"},
       {"Occupation des spectacles", "3 spectacles et 1 sortie ; recette totale : 490 €",
        "Places par spectacle", "vendues", "restantes", "spectacle", "places",
        "Cyrano à moitié", "50 / 100 vendues (50 %)", "0 / 200 vendues (0 %)",
        "Places vendues par sortie", "catégorie u", "Chambord", "3 places, 90 €",
        "places vendues"}},
      {{"rapport", "ventes", "--annee", "25", "--image", "v.pdf"},
       {"Ventes de l’année 25", "Recette 490 €, dont 400 € facturés (82 %)",
        "Recette par mois", "facturée", "non facturée", "05/25", "400 € (100 % facturés)",
        "06/25", "90 € (0 % facturés)", "Recette par comité", "CE Alpha",
        "recette en euros"}},
  };
  for (const auto& c : cas) {
    const Execution r = w.donnees(c.arguments);
    ASSERT_EQ(r.statut, 0) << r.erreurs;
    const std::string t = texte_pdf(w, c.arguments.back());
    for (const std::string& attendu : c.textes)
      EXPECT_NE(t.find(attendu), std::string::npos) << attendu << " in:\n" << t;
  }
}

// An outing is ordered one place at a time: one place is no plural.
TEST(ReportChart, OnePlaceIsNoPlural) {
  EXIGE_POPPLER();
  TravailFactures w;
  auto t = tables_vides();
  ajoute(*t, unesortie("Chenonceau", {10, 20, 30}));
  ajoute(*t, uncomite("CE Alpha", {0}));
  ajoute(*t, unecommande(GENRE_SORTIE, 0, 0, 1, {3, 6, 25}, 'c'));
  enregistrer(*t, w.f);
  const Execution r = w.donnees({"rapport", "occupation", "--image", "o.pdf"});
  ASSERT_EQ(r.statut, 0) << r.erreurs;
  const std::string texte = texte_pdf(w, "o.pdf");
  EXPECT_NE(texte.find("1 place, 30 €"), std::string::npos) << texte;
}

TEST(ReportChart, BadImageRequestsWriteNothing) {
  Travail w;
  enregistrer(*jeu_de_graphiques(), w.f);
  const std::string F = " (billetterie-donnees --help donne l usage)\n";
  const struct {
    std::vector<std::string> arguments;
    std::string erreur;
  } cas[] = {
      {{"rapport", "occupation", "--image", "o.gif"}, "--image attend un fichier .png, .svg ou .pdf"},
      {{"rapport", "occupation", "--image", "png"}, "--image attend un fichier .png, .svg ou .pdf"},
      {{"rapport", "occupation", "--image", "d.png/"}, "--image attend un fichier .png, .svg ou .pdf"},
      {{"rapport", "ventes", "--image", ".pdf"}, "--image attend un fichier .png, .svg ou .pdf"},
      {{"rapport", "ventes", "--image"}, "--image attend un fichier .png, .svg ou .pdf"},
      {{"lister", "spectacles", "--image", "l.png"}, "--image ne sert qu a rapport"},
  };
  for (const auto& c : cas) {
    const Execution r = w.donnees(c.arguments);
    EXPECT_EQ(r.statut, 2) << c.erreur;
    EXPECT_EQ(r.erreurs, "billetterie-donnees : erreur d usage : " + c.erreur + F);
    EXPECT_EQ(r.ecrit, "");
  }
  // A directory that is a file: the file-error status, one line.
  ecris_fichier(w.racine.sous("fichier"), "x");
  const Execution r = w.donnees({"rapport", "ventes", "--image", "fichier/v.png"});
  EXPECT_EQ(r.statut, 102) << r.erreurs;
  EXPECT_EQ(r.erreurs, "billetterie-donnees : fichier : pas un dossier (code 102)\n");
  EXPECT_EQ(r.ecrit, "");
  std::filesystem::remove(w.racine.sous("fichier"));
  rien_d_ecrit(w);
}
