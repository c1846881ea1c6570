// What an invoice document says, as text, before any page is drawn: the
// issuer's and the council's blocks, the number, the billed period, the
// date of issue, one line per billed order, the total and the mentions.
// Every text of the data is UTF-8 here (CP850 or the given set read into
// it); control characters are left to the drawing, which shows them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dataset/encoding.h"
#include "documents/issuer.h"
#include "model/billing_rule.h"
#include "model/date.h"
#include "model/tables.h"

struct LigneDocument {
  std::string numero;  // the order's record number
  std::string date;    // 15/12/24, or 15/12/2024 with the century
  std::string objet;   // the show's or the outing's name
  std::string lieu;    // its place
  std::string place;   // "type A" of a show, "catégorie E" of an outing
  std::string places;  // how many
  std::string prix;    // of one place, "1 234 €"
  std::string total;   // of the line
};

struct ContenuFacture {
  int32_t numero = 0;
  Emetteur emetteur;                 // trouve false: the block to fill in
  std::vector<std::string> comite;   // name, address, postal code and town
  std::string titre;                 // "Facture n° 3"
  std::string periode;               // "Commandes de février 2025"
  std::string emission;              // "Date d'émission : 12 mars 2026"
  std::vector<LigneDocument> lignes;
  std::string total;                 // the stored amount, "1 234 €"
};

// An amount in euros as French writes it: digits in groups of three
// apart by a no-break space, a no-break space, the euro sign.
std::string montant_ecrit(int64_t euros);

// A day in words: "12 mars 2026" (the year in full, as given).
std::string date_en_mots(int32_t jour, int32_t mois, int64_t annee);

// The content of invoice n (n names an invoice of t whose council exists);
// r: the billing rule's lines for it; emission: the date of issue, year in
// full.
ContenuFacture contenu_facture(const Tables& t, int32_t n, const Facturation& r,
                               const Emetteur& emetteur, const VersUtf8& conversion,
                               date emission);

// The sum of the billed lines, exact.
int64_t somme_lignes(const Facturation& r);
