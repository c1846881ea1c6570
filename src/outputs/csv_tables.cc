#include "outputs/csv_tables.h"

#include <algorithm>
#include <cstdint>

#include "model/month_before.h"
#include "outputs/csv.h"

namespace {

std::string spectacles(const Tables& t, const FormatCsv& format, const VersUtf8& conv) {
  Csv csv(format, conv);
  csv.ligne({"numero", "nom", "lieu", "jour", "mois", "annee", "prixa", "prixb", "prixc",
             "restea", "totala", "resteb", "totalb", "restec", "totalc"});
  for (int32_t i = 0; designe(i, t.finspect); ++i) {
    const spectacle& s = t.spectacles[i];
    csv.nombre(i).texte(lecturetexte(s.nom)).texte(lecturetexte(s.lieu));
    for (const int32_t v : {s.jour, s.mois, s.annee, s.prixa, s.prixb, s.prixc, s.restea,
                            s.totala, s.resteb, s.totalb, s.restec, s.totalc})
      csv.nombre(v);
    csv.finligne();
  }
  return csv.contenu();
}

std::string sorties(const Tables& t, const FormatCsv& format, const VersUtf8& conv) {
  Csv csv(format, conv);
  csv.ligne({"numero", "reserve", "nom", "lieu", "prixa", "prixe", "prixu"});
  for (int32_t i = 0; designe(i, t.finsort); ++i) {
    const sortie& s = t.sorties[i];
    csv.nombre(i).nombre(s.reserve).texte(lecturetexte(s.nom)).texte(lecturetexte(s.lieu));
    csv.nombre(s.prixa).nombre(s.prixe).nombre(s.prixu);
    csv.finligne();
  }
  return csv.contenu();
}

std::string comites(const Tables& t, const FormatCsv& format, const VersUtf8& conv) {
  Csv csv(format, conv);
  csv.ligne({"numero", "nom", "adresse", "ville", "code", "listecomm", "nbcomm"});
  for (int32_t i = 0; designe(i, t.fince); ++i) {
    const comite& c = t.comites[i];
    // The significant slots, as the display of a council shows them.
    std::string liste;
    for (int32_t k = 0; k < std::min(c.nbcomm, CAPACITE); ++k) {
      if (k > 0) liste += ' ';
      liste += std::to_string(c.listecomm[k]);
    }
    csv.nombre(i).texte(lecturetexte(c.nom)).texte(lecturetexte(c.adresse));
    csv.texte(lecturetexte(c.ville)).nombre(c.code).texte(liste).nombre(c.nbcomm);
    csv.finligne();
  }
  return csv.contenu();
}

std::string_view nomce(const Tables& t, int32_t ce) {
  return designe(ce, t.fince) ? lecturetexte(t.comites[ce].nom) : std::string_view{};
}

std::string commandes(const Tables& t, const FormatCsv& format, const VersUtf8& conv) {
  Csv csv(format, conv);
  csv.ligne({"numero", "genre", "ce", "numspectsort", "nbplaces", "jour", "mois", "annee",
             "reserve", "categorie", "nomce", "nomspectsort"});
  for (int32_t i = 0; designe(i, t.fincomm); ++i) {
    const commande c = t.commandes[i];
    const char categorie = c.categorie;
    std::string_view objet;
    if (c.genre == GENRE_SPECTACLE && designe(c.numero, t.finspect))
      objet = lecturetexte(t.spectacles[c.numero].nom);
    if (c.genre == GENRE_SORTIE && designe(c.numero, t.finsort))
      objet = lecturetexte(t.sorties[c.numero].nom);
    csv.nombre(i);
    for (const int32_t v : {c.genre, c.ce, c.numero, c.nbplaces, c.jour, c.mois, c.annee,
                            c.reserve})
      csv.nombre(v);
    csv.texte(std::string_view(&categorie, 1)).texte(nomce(t, c.ce)).texte(objet);
    csv.finligne();
  }
  return csv.contenu();
}

std::string factures(const Tables& t, const FormatCsv& format, const VersUtf8& conv) {
  Csv csv(format, conv);
  csv.ligne({"numero", "ce", "montant", "mois", "annee", "nomce", "moiscommandes",
             "anneecommandes"});
  for (int32_t i = 0; designe(i, t.finfact); ++i) {
    const facture& f = t.factures[i];
    csv.nombre(i).nombre(f.ce).nombre(f.montant).nombre(f.mois).nombre(f.annee);
    csv.texte(nomce(t, f.ce));
    if (const auto m = moisfacture(f.mois, f.annee))
      csv.nombre(m->mois).nombre(m->annee);
    else
      csv.vide().vide();
    csv.finligne();
  }
  return csv.contenu();
}

}  // namespace

std::array<TableCsv, NB_TABLES> tables_csv(const Tables& t, const FormatCsv& f) {
  const VersUtf8 v(f.encodage);
  return {{{table_decrite(INDEX_SPECTACLES).csv, spectacles(t, f, v)},
           {table_decrite(INDEX_SORTIES).csv, sorties(t, f, v)},
           {table_decrite(INDEX_COMITES).csv, comites(t, f, v)},
           {table_decrite(INDEX_COMMANDES).csv, commandes(t, f, v)},
           {table_decrite(INDEX_FACTURES).csv, factures(t, f, v)}}};
}
