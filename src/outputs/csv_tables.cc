/*
 * Turns the five tables into CSV texts. tables_csv makes one converter and hands it to table for
 * each of them; table writes the header from the field descriptions, then walks the records in
 * use, sending each field through champ and the added columns through the function that ajouts
 * chose. Header and rows follow the same descriptions and both leave out REMPLISSAGE, which keeps
 * each value under its name.
 */
#include "outputs/csv_tables.h"

#include <cstdint>
#include <span>
#include <string_view>

#include "model/month_before.h"
#include "model/record_fields.h"
#include "model/references.h"
#include "outputs/csv.h"

namespace {

// The columns that a table adds after its fields, and their values for one
// record; none for most tables.
struct Ajouts {
  // Only a view: the names must outlive it, as the constant arrays below do.
  std::span<const std::string_view> colonnes;
  // Null when nothing is added; otherwise it must write as many fields as colonnes has names, in
  // that order.
  void (*valeurs)(Csv& csv, const Tables& t, int32_t k);
};

void ajouts_commande(Csv& csv, const Tables& t, int32_t k) {
  const commande c = t.commandes[k];
  csv.texte(nom_comite(t, c.ce)).texte(nom_objet(t, c));
}

void ajouts_facture(Csv& csv, const Tables& t, int32_t k) {
  const facture& f = t.factures[k];
  const comite* ce = comite_de_facture(t, f);
  csv.texte(ce ? lecturetexte(ce->nom) : std::string_view{});
  // Both branches write two fields, so the row keeps its width when there is no billed month.
  if (const auto m = moisfacture(f.mois, f.annee))
    csv.nombre(m->mois).nombre(m->annee);
  else
    csv.vide().vide();
}

constexpr std::string_view COLONNES_COMMANDE[] = {"nomce", "nomspectsort"};
constexpr std::string_view COLONNES_FACTURE[] = {"nomce", "moiscommandes", "anneecommandes"};

Ajouts ajouts(int i) {
  if (i == INDEX_COMMANDES) return {COLONNES_COMMANDE, ajouts_commande};
  if (i == INDEX_FACTURES) return {COLONNES_FACTURE, ajouts_facture};
  return {{}, nullptr};
}

// The value of one field: a list as its significant numbers apart by
// spaces, a character as its one byte.
void champ(Csv& csv, const char* r, int i, const ChampDecrit& c) {
  switch (c.sorte) {
    case Sorte::ENTIER:
    case Sorte::COMPTE:
      csv.nombre(entier_lu(r, c));
      return;
    case Sorte::TEXTE: {
      const texte v = texte_lu(r, c);
      csv.texte(lecturetexte(v));
      return;
    }
    case Sorte::CARACTERE: {
      const char v = caractere_lu(r, c);
      // The length is given as 1, so a zero byte still counts as a character.
      csv.texte(std::string_view(&v, 1));
      return;
    }
    case Sorte::LISTE: {
      // Numbers 4, 7 and 12 become the single field "4 7 12"; an empty list still writes an empty
      // field.
      std::string liste;
      for (const int32_t n : liste_lue(r, i)) {
        if (!liste.empty()) liste += ' ';
        liste += std::to_string(n);
      }
      csv.texte(liste);
      return;
    }
    case Sorte::REMPLISSAGE:
      return;
  }
}

// numero, the record's number, then each field, then the table's own
// columns.
std::string table(const Tables& t, int i, const FormatCsv& format, const VersUtf8& conv) {
  Csv csv(format, conv);
  const Ajouts a = ajouts(i);
  csv.texte("numero");
  for (const ChampDecrit& c : champs_de(i))
    if (c.sorte != Sorte::REMPLISSAGE) csv.texte(c.colonne);
  for (const std::string_view nom : a.colonnes) csv.texte(nom);
  csv.finligne();
  // designe also stops at CAPACITE, so a count beyond the table reads nothing outside it and a
  // negative one gives no rows.
  for (int32_t k = 0; designe(k, t.*table_decrite(i).compte); ++k) {
    const char* r = image_de(t, i, k);
    csv.nombre(k);
    for (const ChampDecrit& c : champs_de(i)) champ(csv, r, i, c);
    if (a.valeurs) a.valeurs(csv, t, k);
    csv.finligne();
  }
  return csv.contenu();
}

}  // namespace

std::array<TableCsv, NB_TABLES> tables_csv(const Tables& t, const FormatCsv& f) {
  const VersUtf8 v(f.encodage);
  std::array<TableCsv, NB_TABLES> r;
  // Positions in the result are not table indexes: position 1 holds the outings, which are table
  // 4.
  constexpr int ORDRE[NB_TABLES] = {INDEX_SPECTACLES, INDEX_SORTIES, INDEX_COMITES,
                                    INDEX_COMMANDES, INDEX_FACTURES};
  for (int k = 0; k < NB_TABLES; ++k)
    r[static_cast<size_t>(k)] = {table_decrite(ORDRE[k]).csv, table(t, ORDRE[k], f, v)};
  return r;
}
