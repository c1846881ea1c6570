// The export as a spreadsheet reads it: comites.csv opened by LibreOffice
// Calc (headless, converted to a flat OpenDocument file), once with the
// import's default options and once with the spaces trimmed. No text of
// the data may become a formula or a link there.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "support/companion_fixture.h"

using namespace std::string_literals;

namespace {

// soffice where PATH finds it, else "".
std::string soffice() {
  const char* path = std::getenv("PATH");
  std::istringstream dossiers(path ? path : "");
  for (std::string d; std::getline(dossiers, d, ':');) {
    const std::string p = (d.empty() ? "." : d) + "/soffice";
    if (::access(p.c_str(), X_OK) == 0) return p;
  }
  return "";
}

// The import filter: comma, double quote, UTF-8 (76), from line 1, the
// system's language, then quoted fields as text off, special numbers off,
// two export tokens, spaces trimmed or not, one export token, formulas
// evaluated.
std::string filtre(bool espaces_supprimes) {
  return "Text - txt - csv (StarCalc):44,34,76,1,,0,false,false,false,false,"s +
         (espaces_supprimes ? "true" : "false") + ",false,true";
}

struct Cellule {
  std::string balise;  // the opening tag, with its attributes
  std::string texte;   // the text it shows, paragraphs joined by LF
};

// The text of the paragraphs between a cell's tags, as shown; the layout
// between elements left out.
std::string texte_de(std::string_view xml) {
  std::string r;
  bool paragraphe = false, dedans = false;
  for (size_t i = 0; i < xml.size();) {
    if (xml[i] != '<' && !dedans) {
      ++i;
      continue;
    }
    if (xml[i] == '&') {
      const size_t fin = xml.find(';', i);
      const std::string_view nom = xml.substr(i + 1, fin - i - 1);
      r += nom == "lt" ? "<" : nom == "gt" ? ">" : nom == "amp" ? "&" : nom == "quot" ? "\"" : "'";
      i = fin + 1;
      continue;
    }
    if (xml[i] != '<') {
      r += xml[i++];
      continue;
    }
    const size_t fin = xml.find('>', i);
    const std::string_view balise = xml.substr(i, fin - i + 1);
    if (balise.starts_with("<text:p")) {
      if (paragraphe) r += '\n';
      paragraphe = true;
      dedans = !balise.ends_with("/>");
    } else if (balise == "</text:p>") {
      dedans = false;
    } else if (balise.starts_with("<text:s")) {
      const size_t c = balise.find("text:c=\"");
      r.append(c == std::string_view::npos ? 1 : std::stoul(std::string(balise.substr(c + 8))),
               ' ');
    } else if (balise.starts_with("<text:tab")) {
      r += '\t';
    } else if (balise.starts_with("<text:line-break")) {
      r += '\n';
    }
    i = fin + 1;
  }
  return r;
}

// The rows of the document's first table, each as its cells.
std::vector<std::vector<Cellule>> lignes(const std::string& fods) {
  std::vector<std::vector<Cellule>> r;
  const std::string debut = "<table:table-row", cellule = "<table:table-cell";
  for (size_t l = fods.find(debut); l != std::string::npos;) {
    const size_t fin_ligne = fods.find("</table:table-row>", l);
    r.emplace_back();
    for (size_t c = fods.find(cellule, l); c < fin_ligne; c = fods.find(cellule, c + 1)) {
      const size_t fin_balise = fods.find('>', c);
      Cellule x{fods.substr(c, fin_balise - c + 1), ""};
      if (!x.balise.ends_with("/>")) {
        const size_t fin = fods.find("</table:table-cell>", fin_balise);
        x.texte = texte_de(std::string_view(fods).substr(fin_balise + 1, fin - fin_balise - 1));
      }
      r.back().push_back(x);
    }
    l = fods.find(debut, fin_ligne);
  }
  return r;
}

}  // namespace

TEST(CsvInSpreadsheet, NoTextOfTheDataBecomesAFormulaOrALink) {
  const std::string lo = soffice();
  if (lo.empty()) GTEST_SKIP() << "no soffice (LibreOffice Calc) in PATH";
  const std::string lien = "=HYPERLINK(\"http://x\";\"clic\")";
  const struct {
    std::string nom;  // a council's name in the data
    std::string vu;   // the cell as the spreadsheet shows it
  } cas[] = {
      {"=1+1", "'=1+1"},
      {"\0"s + lien, "'^@" + lien},
      {" =1+1", "' =1+1"},
      {"\x1b=1+1", "'^[=1+1"},
      {"\t=1+1", "'\t=1+1"},
      {"\r=1+1", "'\n=1+1"},
      {"\n=1+1", "'\n=1+1"},
      {"-1+1", "'-1+1"},
      {"+1+1", "'+1+1"},
      {"@SUM(1)", "'@SUM(1)"},
      {"\xc2\xa0=1+1", "'\xc2\xa0=1+1"},
      {"\xef\xbc\x9d" "1+1", "'\xef\xbc\x9d" "1+1"},
      {"\xff=1+1", "'\xc2\xa0=1+1"},  // cp850: a no-break space
      {"CE =1+1", "CE =1+1"},
  };
  Travail w;
  auto t = tables_vides();
  for (const auto& c : cas) ajoute(*t, uncomite(c.nom));
  enregistrer(*t, w.f);
  ASSERT_EQ(w.donnees({"exporter", "x"}).statut, 0);

  for (const bool espaces_supprimes : {false, true}) {
    SCOPED_TRACE(espaces_supprimes ? "spaces trimmed" : "default options");
    const std::string sortie = w.racine.sous(espaces_supprimes ? "sans-espaces" : "defaut");
    const Execution r =
        lance("", w.racine.chemin(), 120.0, lo,
              {"-env:UserInstallation=file://" + w.racine.sous("profil"), "--headless",
               "--infilter=" + filtre(espaces_supprimes), "--convert-to", "fods", "--outdir",
               sortie, w.racine.sous("x/comites.csv")},
              {"HOME=" + w.racine.sous("maison")});
    ASSERT_EQ(r.statut, 0) << r.ecrit << r.erreurs;
    const std::string fods = lis_fichier(sortie + "/comites.fods");
    EXPECT_EQ(fods.find("table:formula"), std::string::npos);
    EXPECT_EQ(fods.find("<text:a "), std::string::npos);
    const auto l = lignes(fods);
    ASSERT_EQ(l.size(), std::size(cas) + 1);
    for (size_t i = 0; i < std::size(cas); ++i) {
      ASSERT_GE(l[i + 1].size(), 2u);
      const Cellule& nom = l[i + 1][1];
      EXPECT_NE(nom.balise.find("office:value-type=\"string\""), std::string::npos) << nom.balise;
      EXPECT_EQ(nom.texte, cas[i].vu) << nom.balise;
    }
  }
}
