/*
 * Builds the headings and rows that list one table. table_nommee turns a word into a table; liste
 * sets that table's headings, then chains calls on a Lignes for each record in use. Lignes gathers
 * the cells and, when there are search words, folded copies of the stored texts; fin keeps or
 * drops the row and empties both, so each record's chain must end with it. Cells must be added in
 * the order of the headings, since nothing else ties them together.
 */
#include "outputs/listing.h"

#include <utility>

#include "base/number_text.h"
#include "model/categories.h"
#include "model/references.h"
#include "model/table_description.h"
#include "outputs/search.h"

std::optional<TableListee> table_nommee(std::string_view nom) {
  static constexpr std::pair<TableListee, int> TABLES[] = {
      {TableListee::SPECTACLES, INDEX_SPECTACLES}, {TableListee::SORTIES, INDEX_SORTIES},
      {TableListee::COMITES, INDEX_COMITES},       {TableListee::COMMANDES, INDEX_COMMANDES},
      {TableListee::FACTURES, INDEX_FACTURES}};
  // The whole word must match, case included: "spectacle" or "Spectacles" finds no table.
  for (const auto& [listee, i] : TABLES)
    if (nom == table_decrite(i).pluriel) return listee;
  return std::nullopt;
}

namespace {

std::string date_de(int32_t jour, int32_t mois, int32_t annee) {
  return deux_chiffres(jour) + "/" + deux_chiffres(mois) + "/" + deux_chiffres(annee);
}

// Builds the rows; each row's texts are folded for the search.
class Lignes {
 public:
  // Keeps references only, so all four arguments must outlive the object.
  Lignes(const std::vector<std::string>& cherche, const VersUtf8& conv, const Presentation& p,
         Liste& l)
      : cherche_(cherche), conv_(conv), p_(p), l_(l) {}

  // Numbers are shown but not searched: looking for 12 does not find record 12 by its number.
  Lignes& numero(int64_t n) {
    ligne_.push_back(std::to_string(n));
    return *this;
  }
  // Folds the text as shown, not the stored bytes, so a search works on what the reader sees.
  Lignes& texte(std::string_view stocke) {
    ligne_.push_back(texte_montre(stocke, conv_, p_));
    if (!cherche_.empty()) replies_.push_back(replie(ligne_.back()));
    return *this;
  }
  // For words made here, such as dates and genres, which are not searched: "sortie" does not match
  // every outing's order.
  Lignes& mot(std::string v) {
    ligne_.push_back(std::move(v));
    return *this;
  }
  void fin() {
    // The row is moved out, not copied; the clear below makes ligne_ empty again for the next
    // record.
    if (trouve(cherche_, replies_)) l_.lignes.push_back(std::move(ligne_));
    ligne_.clear();
    replies_.clear();
  }

 private:
  const std::vector<std::string>& cherche_;
  const VersUtf8& conv_;
  const Presentation& p_;
  Liste& l_;
  std::vector<std::string> ligne_;
  std::vector<std::string> replies_;
};

}  // namespace

Liste liste(const Tables& t, TableListee table, const std::vector<std::string>& cherche,
            const VersUtf8& conv, const Presentation& p) {
  Liste l;
  Lignes r(cherche, conv, p, l);
  auto colonnes = [&](std::initializer_list<Colonne> c) { l.colonnes = c; };
  switch (table) {
    case TableListee::SPECTACLES:
      colonnes({{"numero", true}, {"nom"}, {"lieu"}, {"date"}, {"reste a", true},
                {"reste b", true}, {"reste c", true}});
      // i is the index in the table, so a search that keeps records 0 and 4 numbers them 0 and 4.
      for (int32_t i = 0; designe(i, t.finspect); ++i) {
        const spectacle& s = t.spectacles[i];
        r.numero(i).texte(lecturetexte(s.nom)).texte(lecturetexte(s.lieu));
        // Seats left can be negative, as inscrirecomm does not stop at zero.
        r.mot(date_de(s.jour, s.mois, s.annee)).numero(s.restea).numero(s.resteb).numero(s.restec);
        r.fin();
      }
      break;
    case TableListee::SORTIES:
      colonnes({{"numero", true}, {"nom"}, {"lieu"}, {"prix a", true}, {"prix e", true},
                {"prix u", true}});
      for (int32_t i = 0; designe(i, t.finsort); ++i) {
        const sortie& s = t.sorties[i];
        r.numero(i).texte(lecturetexte(s.nom)).texte(lecturetexte(s.lieu));
        r.numero(s.prixa).numero(s.prixe).numero(s.prixu).fin();
      }
      break;
    case TableListee::COMITES:
      colonnes({{"numero", true}, {"nom"}, {"ville"}, {"code postal", true},
                {"commandes", true}});
      for (int32_t i = 0; designe(i, t.fince); ++i) {
        const comite& c = t.comites[i];
        r.numero(i).texte(lecturetexte(c.nom)).texte(lecturetexte(c.ville));
        r.numero(c.code).numero(c.nbcomm).fin();
      }
      break;
    case TableListee::COMMANDES:
      colonnes({{"numero", true}, {"comite"}, {"spectacle ou sortie"}, {"genre"}, {"type"},
                {"places", true}, {"date"}});
      for (int32_t i = 0; designe(i, t.fincomm); ++i) {
        const commande c = t.commandes[i];
        // Starts as the stored number, so an order with an unknown genre still shows what it
        // holds.
        std::string genre = std::to_string(c.genre);
        // An outing's order names its category (a, e, u), a show's its
        // seat type, as the stored letter.
        char type = c.categorie;
        if (c.genre == GENRE_SPECTACLE) {
          genre = "spectacle";
        } else if (c.genre == GENRE_SORTIE) {
          genre = "sortie";
          // A letter that categorie_de does not find leaves the stored one in place.
          if (const Categorie* k = categorie_de(c.categorie)) type = k->categorie_sortie;
        }
        r.numero(i).texte(nom_comite(t, c.ce)).texte(nom_objet(t, c)).mot(genre);
        // Unlike the genre, the letter goes through texte: it is a stored byte, and it takes part
        // in the search.
        r.texte(std::string_view(&type, 1)).numero(c.nbplaces);
        r.mot(date_de(c.jour, c.mois, c.annee)).fin();
      }
      break;
    case TableListee::FACTURES:
      colonnes({{"numero", true}, {"comite"}, {"mois"}, {"montant", true}});
      for (int32_t i = 0; designe(i, t.finfact); ++i) {
        const facture& f = t.factures[i];
        const comite* ce = comite_de_facture(t, f);
        // A missing council still adds an empty cell, which keeps the month and the amount under
        // their headings.
        r.numero(i).texte(ce ? lecturetexte(ce->nom) : std::string_view());
        r.mot(deux_chiffres(f.mois) + "/" + deux_chiffres(f.annee)).numero(f.montant).fin();
      }
      break;
  }
  return l;
}
