#include "documents/invoices.h"

#include <unistd.h>

#include <ctime>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "base/number_text.h"
#include "base/utf8.h"
#include "dataset/checks.h"
#include "dataset/failure.h"
#include "documents/invoice_content.h"
#include "documents/invoice_document.h"
#include "documents/issuer.h"
#include "outputs/output_files.h"
#include "dataset/read_set.h"
#include "drawing/pdf_document.h"
#include "drawing/text_box.h"
#include "drawing/visible_text.h"
#include "model/billing_rule.h"
#include "model/date.h"
#include "model/references.h"

namespace {

// Today, the year in full.
date aujourd_hui() {
  const std::time_t maintenant = std::time(nullptr);
  std::tm tm{};
  localtime_r(&maintenant, &tm);
  return date{tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900};
}

// The set as verifier reads it, which must be readable as a load reads
// it; the lock is given back once the files are read.
JeuLu lis_donnees(const SourceFactures& d) {
  JeuLu j = lisjeu(fichiers_dans(d.dossier));
  exige_lisible(j);
  return j;
}

// No document from a set that verifier refuses.
void exige_sain(const JeuLu& j, const SourceFactures& d) {
  int problemes = 0;
  for (const Constat& c : verifie(j))
    if (c.probleme) ++problemes;
  if (problemes > 0)
    echoue(STATUT_DONNEES_REFUSEES, d.dossier,
           std::to_string(problemes) + " probleme(s) que billetterie-donnees verifier "
           "detaille, aucune facture n est ecrite");
}

Emetteur emetteur(const SourceFactures& d, const VersUtf8& conversion) {
  Emetteur e = emetteur_de(systeme_reel(), d.emetteur, d.emetteur_donne, conversion);
  if (!e.trouve)
    std::cerr << "billetterie-donnees : pas de fichier emetteur " << dessin::texte_visible(e.chemin)
              << ", les documents portent un bloc a remplir : ecrivez ce fichier (voir man "
                 "billetterie-donnees)\n";
  return e;
}

// The name of the invoice's council, which exists.
std::string nom_du_comite(const Tables& t, const facture& f, const VersUtf8& conversion) {
  const std::string_view nom = lecturetexte(comite_de_facture(t, f)->nom);
  return dessin::texte_visible(utf8_valide(nom) ? std::string(nom) : conversion.convertis(nom));
}

// Why invoice n gets no document, or nothing.
struct Refus {
  int statut;
  std::string message;
};
std::optional<Refus> refus(const Tables& t, int32_t n, const Facturation& r) {
  const facture& f = t.factures[n];
  if (!comite_de_facture(t, f))
    return Refus{STATUT_COMITE_DISPARU, "facture " + std::to_string(n) + " : ce = " +
                                            std::to_string(f.ce) + " ne designe aucun comite (fince = " +
                                            std::to_string(t.fince) + "), rien n est ecrit"};
  const int64_t somme = somme_lignes(r);
  if (somme != f.montant)
    return Refus{STATUT_TOTAL_FAUX, "facture " + std::to_string(n) + " : les lignes font " +
                                        std::to_string(somme) + " euros, le montant enregistre est " +
                                        std::to_string(f.montant) + " euros, rien n est ecrit"};
  return std::nullopt;
}

// A PDF document drawn straight into its output file, page after page:
// the file is renamed over its name only once the document is whole; gone
// before, it leaves nothing but the earlier file.
class DocumentEcrit final : public dessin::Destination {
 public:
  DocumentEcrit(SystemeFichiers& sys, int dossier, const std::string& dans, const std::string& nom,
                const std::string& titre)
      : fichier_(sys, dossier, dans, nom), doc_(titre, *this) {}
  dessin::DocumentPdf& doc() { return doc_; }
  void termine() {
    doc_.termine();
    fichier_.termine();
  }

 private:
  void recoit(const char* octets, size_t n) override { fichier_.ajoute(octets, n); }
  FichierEnFlux fichier_;
  dessin::DocumentPdf doc_;  // after the file, so that it goes first
};

// One invoice in a file of its own; its number of pages.
int ecris_facture(SystemeFichiers& sys, int dossier, const std::string& dans,
                  const std::string& nom, const ContenuFacture& c) {
  try {
    DocumentEcrit d(sys, dossier, dans, nom, c.titre);
    const int pages = dessine_facture(d.doc(), c);
    d.termine();
    return pages;
  } catch (const dessin::EchecDessin& e) {
    echoue(STATUT_ECHEC_INTERNE, dans + nom, "cairo : " + e.message);
  }
}

// The progress of a batch, on standard error when it is a terminal and
// the batch has more than a few invoices; cleared before each line of
// standard output and at the end.
class Progression {
 public:
  explicit Progression(size_t total) : total_(total), actif_(total > 5 && ::isatty(STDERR_FILENO)) {}
  ~Progression() { efface(); }
  Progression(const Progression&) = delete;
  Progression& operator=(const Progression&) = delete;
  void montre(size_t k) {
    if (!actif_) return;
    std::cerr << "\r\x1b[Kfacture " << k << " / " << total_ << " ..." << std::flush;
    affiche_ = true;
  }
  void efface() {
    if (affiche_) std::cerr << "\r\x1b[K" << std::flush;
    affiche_ = false;
  }

 private:
  size_t total_;
  bool actif_;
  bool affiche_ = false;
};

}  // namespace

int facture_pdf(const SourceFactures& d, int32_t numero, const std::string& fichier_pdf,
                std::ostream& out) {
  const dessin::FinDessin fin;
  const VersUtf8 conversion(d.encodage);
  const JeuLu j = lis_donnees(d);
  const Tables& t = *j.t;
  const int32_t n = numero;
  if (!designe(n, t.finfact))
    echoue(STATUT_PAS_DE_FACTURE, "facture " + std::to_string(n),
           "pas de facture de ce numero (finfact = " + std::to_string(t.finfact) + ")");
  const facture& f = t.factures[n];
  const Facturation r = facturation(t, comite_de_facture(t, f) ? f.ce : -1, f.mois, f.annee);
  if (const auto non = refus(t, n, r); non && non->statut == STATUT_COMITE_DISPARU)
    throw EchecDonnees{non->statut, non->message};
  exige_sain(j, d);
  if (const auto non = refus(t, n, r)) throw EchecDonnees{non->statut, non->message};

  const Emetteur e = emetteur(d, conversion);
  const ContenuFacture c = contenu_facture(t, n, r, e, conversion, aujourd_hui());
  SystemeFichiers& sys = systeme_reel();
  const CheminSortant ch = decoupe(fichier_pdf);
  const Descripteur dossier = ouvre_cible(sys, ch.dossier);
  const int pages = ecris_facture(sys, dossier.fd(), ch.dans, ch.nom, c);
  out << "Facture " << n << " ecrite dans " << dessin::texte_visible(fichier_pdf) << " : "
      << nom_du_comite(t, f, conversion) << ", " << f.montant << " euros, " << pages
      << " page(s)\n";
  return STATUT_SUCCES;
}

int factures_pdf(const SourceFactures& d, const LotFactures& lot, std::ostream& out) {
  const dessin::FinDessin fin;
  const VersUtf8 conversion(d.encodage);
  const JeuLu j = lis_donnees(d);
  const Tables& t = *j.t;
  exige_sain(j, d);
  const Emetteur e = emetteur(d, conversion);

  // The invoices dated that month: the year as the data hold it, or in
  // full when the issuer file gives the century.
  std::vector<int32_t> du_mois;
  for (int32_t n = 0; designe(n, t.finfact); ++n) {
    const facture& f = t.factures[n];
    const bool annee = f.annee == lot.annee || annee_complete(f.annee, e.siecle) == lot.annee;
    if (f.mois == lot.mois && annee) du_mois.push_back(n);
  }
  if (du_mois.empty()) {
    out << "Aucune facture du mois " << lot.mois << " de l annee " << lot.annee << ".\n";
    return STATUT_SUCCES;
  }

  SystemeFichiers& sys = systeme_reel();
  const std::string dans = lot.dossier_pdf.back() == '/' ? lot.dossier_pdf : lot.dossier_pdf + "/";
  const Descripteur dossier = ouvre_cible(sys, lot.dossier_pdf);
  const date emission = aujourd_hui();
  int statut = STATUT_SUCCES;
  // One document for all, when asked: each invoice from a new page, each
  // page written to the file as soon as it is drawn. The file is created
  // with the first invoice written, so that a month whose every invoice
  // is refused leaves none.
  const std::string nom_tout =
      "factures-" + deux_chiffres(lot.mois) + "-" + std::to_string(lot.annee) + ".pdf";
  std::optional<DocumentEcrit> tout;
  int pages_tout = 0;
  try {
    Progression progression(du_mois.size());
    for (size_t k = 0; k < du_mois.size(); ++k) {
      progression.montre(k + 1);
      const int32_t n = du_mois[k];
      const facture& f = t.factures[n];
      const Facturation r = facturation(t, comite_de_facture(t, f) ? f.ce : -1, f.mois, f.annee);
      if (const auto non = refus(t, n, r)) {
        progression.efface();
        std::cerr << "billetterie-donnees : " << non->message << '\n';
        if (statut == STATUT_SUCCES) statut = non->statut;
        continue;
      }
      const ContenuFacture c = contenu_facture(t, n, r, e, conversion, emission);
      std::string ligne = "facture " + quatre_chiffres(n) + " : " + nom_du_comite(t, f, conversion) +
                          ", " + std::to_string(f.montant) + " euros";
      if (lot.un_seul_fichier) {
        if (!tout)
          tout.emplace(sys, dossier.fd(), dans, nom_tout,
                       "Factures " + std::to_string(lot.mois) + "/" + std::to_string(lot.annee));
        else
          tout->doc().page_suivante();
        pages_tout += dessine_facture(tout->doc(), c);
      } else {
        const std::string nom = "facture-" + quatre_chiffres(n) + ".pdf";
        ecris_facture(sys, dossier.fd(), dans, nom, c);
        ligne += ", " + dessin::texte_visible(dans) + nom;
      }
      progression.efface();
      out << ligne << '\n' << std::flush;
    }
    if (tout) {
      tout->termine();
      tout.reset();
      out << "Fichier ecrit : " << dessin::texte_visible(dans) << nom_tout << ", " << pages_tout
          << " page(s)\n";
    }
  } catch (const dessin::EchecDessin& err) {
    echoue(STATUT_ECHEC_INTERNE, dans + nom_tout, "cairo : " + err.message);
  }
  return statut;
}
