/*
 * Lays out rows of text for a terminal, a plain stream or a script. A Presentation carries that
 * choice: presentation_stdout settles it from standard output, then ecris_tableau takes either its
 * TSV branch or its aligned branch, which measures the rows before it prints the first. Stored
 * text becomes UTF-8, and inert on a terminal, in texte_montre; ecris_tableau does neither, so
 * fields must reach it already prepared.
 */
#include "outputs/text_table.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <cstring>

#include "base/inert_text.h"
#include "base/utf8.h"

Presentation presentation_stdout(bool tsv) {
  Presentation p;
  p.tsv = tsv;
  p.terminal = ::isatty(STDOUT_FILENO) == 1;
  if (!p.terminal || tsv) return p;
  winsize w{};
  // The width that the terminal reports wins over COLUMNS; a reported width of 0 counts as no
  // answer.
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &w) == 0 && w.ws_col > 0) {
    p.largeur = w.ws_col;
    return p;
  }
  p.largeur = 80;
  if (const char* c = std::getenv("COLUMNS")) {
    size_t n = 0;
    const char* fin = c + std::strlen(c);
    // COLUMNS counts when its whole value is a positive number: "120" gives 120, while "120x",
    // "0", an empty value or one too large for size_t leaves 80.
    if (const auto [q, e] = std::from_chars(c, fin, n); e == std::errc() && q == fin && n > 0)
      p.largeur = n;
  }
  return p;
}

std::string utf8_ou_converti(std::string_view texte, const VersUtf8& conv) {
  return utf8_valide(texte) ? std::string(texte) : conv.convertis(texte);
}

std::string texte_montre(std::string_view stocke, const VersUtf8& conv, const Presentation& p) {
  std::string t = utf8_ou_converti(stocke, conv);
  return p.terminal ? inerte(t, INERTE_TERMINAL) : t;
}

std::string coupe(std::string_view ligne, size_t largeur) {
  if (largeur == 0 || largeur_affichage(ligne) <= largeur) return std::string(ligne);
  // One column is kept for the ellipsis: at largeur 10 the start is cut at 9. The test above has
  // already returned for 0, so the subtraction cannot wrap round.
  std::string r(ligne.substr(0, coupure_largeur(ligne, largeur - 1)));
  return r + "\xE2\x80\xA6";
}

namespace {

void ecris_tsv(std::string_view champ, std::string& l) {
  for (const char c : champ) {
    switch (c) {
      // Doubled, so that a backslash followed by a t in the text stays distinct from an escaped
      // tab.
      case '\\': l += "\\\\"; break;
      case '\t': l += "\\t"; break;
      case '\r': l += "\\r"; break;
      case '\n': l += "\\n"; break;
      default: l += c;
    }
  }
}

}  // namespace

void ecris_tableau(const std::vector<Colonne>& colonnes,
                   const std::vector<std::vector<std::string>>& lignes, const Presentation& p,
                   std::ostream& out) {
  const size_t n = colonnes.size();
  // A row shorter than the header reads as empty fields instead of past its end. The view points
  // into the row, which must outlive it.
  auto champ = [&](const std::vector<std::string>& r, size_t k) -> std::string_view {
    return k < r.size() ? std::string_view(r[k]) : std::string_view();
  };
  std::vector<std::string> titres;
  for (const Colonne& c : colonnes) titres.push_back(c.titre);

  std::string l;
  if (p.tsv) {
    // Free lines get no special case here: with three columns, a row of one field is written with
    // two tabs after it, so each line has the same number of fields.
    auto ligne = [&](const std::vector<std::string>& r) {
      l.clear();
      for (size_t k = 0; k < n; ++k) {
        if (k > 0) l += '\t';
        ecris_tsv(champ(r, k), l);
      }
      l += '\n';
      out << l;
    };
    ligne(titres);
    for (const auto& r : lignes) ligne(r);
    return;
  }

  std::vector<size_t> largeurs(n, 0);
  const auto libre = [&](const std::vector<std::string>& r) { return n > 1 && r.size() == 1; };
  auto mesure = [&](const std::vector<std::string>& r) {
    if (libre(r)) return;
    for (size_t k = 0; k < n; ++k) largeurs[k] = std::max(largeurs[k], largeur_affichage(champ(r, k)));
  };
  mesure(titres);
  for (const auto& r : lignes) mesure(r);

  auto ligne = [&](const std::vector<std::string>& r) {
    if (libre(r)) {
      out << coupe(r[0], p.largeur) << '\n';
      return;
    }
    l.clear();
    size_t fin = 0;  // past the last field's text: no padding at the end
    for (size_t k = 0; k < n; ++k) {
      const std::string_view v = champ(r, k);
      // Cannot go below zero: each row that gets here was measured by the same function. In a
      // column 5 wide, "42" has a margin of 3, put before a number and after a text.
      const size_t marge = largeurs[k] - largeur_affichage(v);
      if (k > 0) l += "  ";
      if (colonnes[k].nombre) l.append(marge, ' ');
      l += v;
      fin = l.size();
      if (!colonnes[k].nombre && k + 1 < n) l.append(marge, ' ');
    }
    l.resize(fin);
    out << coupe(l, p.largeur) << '\n';
  };
  ligne(titres);
  for (const auto& r : lignes) ligne(r);
}
