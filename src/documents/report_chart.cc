/*
 * Draws the figures of a report as a chart and writes it to a file. Two overloads of graphique,
 * one for occupation and one for sales, turn the figures into a title, a subtitle and two panels
 * of bars, whose values follow the order of the panel's series. ecris then has the chart drawn
 * into memory, writes the bytes out and reports on the stream. The figures are taken as given:
 * nothing here filters or sorts them.
 */
#include "documents/report_chart.h"

#include <string>
#include <vector>

#include "base/exit_status.h"
#include "base/number_text.h"
#include "dataset/failure.h"
#include "outputs/output_files.h"
#include "drawing/bar_chart.h"
#include "drawing/pdf_document.h"
#include "drawing/text_box.h"
#include "drawing/visible_text.h"
#include "model/categories.h"
#include "outputs/text_table.h"
#include "store/file_system.h"

using dessin::Barre;
using dessin::Couleur;
using dessin::Graphique;
using dessin::Panneau;

namespace {

// Sold, or invoiced, in a strong blue; the rest in a light one; the three
// categories of an outing's places in three tones apart.
constexpr Couleur PLEIN{0.16, 0.36, 0.66};
constexpr Couleur RESTE{0.72, 0.81, 0.93};
// Indexed like CATEGORIES, so colour k goes with category k. The array takes its size from
// NB_CATEGORIES but lists three colours: were the constant larger, the extra entries would be all
// zeros without any error from the compiler.
constexpr Couleur COULEURS[NB_CATEGORIES] = {
    {0.16, 0.36, 0.66}, {0.90, 0.55, 0.15}, {0.30, 0.62, 0.35}};

// Thousands apart with narrow no-break spaces: "12 500".
std::string nombre(int64_t v) { return par_milliers(v, INSECABLE_FINE); }
std::string euros(Montant m) { return en_euros(en_texte(m), INSECABLE_FINE); }

// Takes arrays of exactly three elements; another size does not compile, which flags this sum if
// the number of categories changes.
template <class T>
T somme(const std::array<T, 3>& a) {
  return a[0] + a[1] + a[2];
}

// French plural: 0 and 1 take the singular, so 0 gives "0 spectacle" and 2 gives "2 spectacles".
// It suits only words whose plural is a plain "s".
std::string pluriel(size_t n, const char* mot) {
  return std::to_string(n) + " " + mot + (n > 1 ? "s" : "");
}

// The legend of an outing's categories: "catégorie a", "catégorie e", ...
std::vector<dessin::Serie> series_des_categories() {
  std::vector<dessin::Serie> r;
  for (int k = 0; k < NB_CATEGORIES; ++k)
    r.push_back({std::string("catégorie ") + CATEGORIES[k].categorie_sortie, COULEURS[k]});
  return r;
}

// Each show becomes a bar of two parts, sold then remaining, and each outing a bar of three, one
// per category.
Graphique graphique(const Occupation& o, const VersUtf8& conv) {
  Graphique g;
  g.titre = "Occupation des spectacles";
  // Runs through both loops, shows then outings, which is why the subtitle holding the total is
  // put together after them.
  Montant recette = 0;
  Panneau places{"Places par spectacle", "places", "spectacle",
                 {{"vendues", PLEIN}, {"restantes", RESTE}}, {}, "aucun spectacle"};
  for (const OccupationSpectacle& s : o.spectacles) {
    const int64_t vendues = somme(s.vendues), total = somme(s.total);
    recette += somme(s.recette);
    // The values must stay in the order of the series above, vendues then restantes, since a value
    // carries no name of its own. With 30 sold out of 120, the text begins "30 / 120 vendues".
    places.barres.push_back(
        Barre{std::to_string(s.numero), utf8_ou_converti(s.nom, conv),
              {static_cast<double>(vendues), static_cast<double>(somme(s.restantes))},
              nombre(vendues) + " / " + nombre(total) + " vendues (" +
                  pourcentage(vendues, total) + ")"});
  }
  Panneau sorties{"Places vendues par sortie", "places vendues", "sortie",
                  series_des_categories(), {}, "aucune sortie"};
  for (const OccupationSortie& s : o.sorties) {
    recette += somme(s.recette);
    // places[0] to places[2] match the three series made by series_des_categories, in the same
    // order.
    sorties.barres.push_back(
        Barre{std::to_string(s.numero), utf8_ou_converti(s.nom, conv),
              {static_cast<double>(s.places[0]), static_cast<double>(s.places[1]),
               static_cast<double>(s.places[2])},
              nombre(somme(s.places)) + (somme(s.places) > 1 ? " places, " : " place, ") +
                  euros(somme(s.recette))});
  }
  g.sous_titre = pluriel(o.spectacles.size(), "spectacle") + " et " +
                 pluriel(o.sorties.size(), "sortie") + " ; recette totale : " + euros(recette);
  g.panneaux.push_back(std::move(places));
  g.panneaux.push_back(std::move(sorties));
  return g;
}

// Splits a receipt into its invoiced part and the rest, in the order of the series facturée, non
// facturée. A recette of 500 with 200 invoiced gives parts of 200 and 300, and the text shows the
// full 500. facturee must not exceed recette, or the second part would be negative.
Barre barre_de_ventes(std::string cle, std::string etiquette, Montant recette, Montant facturee) {
  return Barre{std::move(cle), std::move(etiquette),
               {static_cast<double>(facturee), static_cast<double>(recette - facturee)},
               euros(recette) + " (" + pourcentage(facturee, recette) + " facturés)"};
}

// annee changes the title alone; the caller must pass sales already limited to that year.
Graphique graphique(const Ventes& v, std::optional<int32_t> annee, const VersUtf8& conv) {
  Graphique g;
  g.titre = annee ? "Ventes de l’année " + std::to_string(*annee) : "Ventes, toutes années";
  g.sous_titre = "Recette " + euros(v.recette) + ", dont " + euros(v.facturee) + " facturés (" +
                 pourcentage(v.facturee, v.recette) + ")";
  // Shared by both panels, so that invoiced and not invoiced keep the same colours in each.
  const std::vector<dessin::Serie> series{{"facturée", PLEIN}, {"non facturée", RESTE}};
  Panneau mois{"Recette par mois", "recette en euros", "mois", series, {}, "aucune commande"};
  // A month has no number to show as its key, so the key is empty and month/year serves as the
  // label.
  for (const VentesMois& m : v.mois)
    mois.barres.push_back(barre_de_ventes("", deux_chiffres(m.mois) + "/" + deux_chiffres(m.annee),
                                          m.recette, m.facturee));
  Panneau comites{"Recette par comité", "recette en euros", "comité", series, {},
                  "aucune commande"};
  for (const VentesComite& c : v.comites) {
    // A negative number marks the receipts tied to no council: they keep a bar of their own, with
    // "-" as the key, so that they are not lost from the chart.
    const bool sans_comite = c.numero < 0;
    comites.barres.push_back(barre_de_ventes(
        sans_comite ? "-" : std::to_string(c.numero),
        sans_comite ? "(aucun comité)" : utf8_ou_converti(c.nom, conv), c.recette, c.facturee));
  }
  g.panneaux.push_back(std::move(mois));
  g.panneaux.push_back(std::move(comites));
  return g;
}

// PNG is the fallback: a format added to FormatGraphique but not here would come out as PNG.
dessin::FormatImage format(FormatGraphique f) {
  return f == FormatGraphique::SVG   ? dessin::FormatImage::SVG
         : f == FormatGraphique::PDF ? dessin::FormatImage::PDF
                                     : dessin::FormatImage::PNG;
}

void ecris(const Graphique& g, const std::string& fichier, FormatGraphique f, std::ostream& out) {
  // Declared first, so destroyed last, after the other locals and also when a failure is thrown.
  const dessin::FinDessin fin;
  std::string octets;
  try {
    // The whole image is in memory before the target directory is opened, so a failed drawing
    // leaves an earlier file of that name as it was.
    octets = dessin::dessine_graphique(g, format(f));
  } catch (const dessin::EchecDessin& e) {
    echoue(STATUT_ECHEC_INTERNE, fichier, "cairo : " + e.message);
  }
  SystemeFichiers& sys = systeme_reel();
  const CheminSortant ch = decoupe(fichier);
  const Descripteur dossier = ouvre_cible(sys, ch.dossier);
  ecris_fichiers(sys, dossier.fd(), ch.dans, {{ch.nom, octets}});
  out << "Graphique ecrit dans " << dessin::texte_visible(fichier) << '\n';
}

}  // namespace

void graphique_occupation(const Occupation& o, const VersUtf8& conv, const std::string& fichier,
                          FormatGraphique f, std::ostream& out) {
  ecris(graphique(o, conv), fichier, f, out);
}

void graphique_ventes(const Ventes& v, std::optional<int32_t> annee, const VersUtf8& conv,
                      const std::string& fichier, FormatGraphique f, std::ostream& out) {
  ecris(graphique(v, annee, conv), fichier, f, out);
}
