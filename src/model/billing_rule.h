// The billing rule: which orders an invoice of a council and a month
// bills, at what price a place, and the amount they add up to. Choice 7
// prints its trace and its sum from it; the invoice documents, the reports
// and the database copy list the same lines.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "model/records.h"
#include "model/tables.h"

// The price of one place of the order, from the show or outing it names at
// this moment; nothing when it cannot be priced (a kind other than show or
// outing, a letter other than a, b, c, a number that names no record).
std::optional<int32_t> prixunitaire(const Tables& t, commande c);

// How far one order of the council went through the rule's tests, in
// their order: it is the council's, it lies in the month before, and (its
// year goes and it can be priced) it is billed.
enum class Avancee : uint8_t { DU_COMITE = 1, DU_MOIS = 2, FACTUREE = 3 };

struct CommandeExaminee {
  int32_t numero;  // the order's record number
  Avancee avancee;
};

// One order the invoice bills.
struct LigneFacture {
  int32_t numero;  // the order's record number
  commande c;      // the order as stored: date, kind, record, letter, places
  int32_t prix;    // of one place
  int64_t total;   // prix times places, exact
};

struct Facturation {
  std::vector<CommandeExaminee> examinees;  // the council's orders, in index order
  std::vector<LigneFacture> lignes;         // those billed, in index order
  bool trop_grand = false;  // a line's total or the running sum left 32 bits
  int32_t montant = 0;      // the sum, up to the first line that left 32 bits
  bool trouve() const { return !lignes.empty(); }
};

// Runs the rule over every order for an invoice of council ce dated mois
// and annee (the invoice's own month: it bills the month before).
Facturation facturation(const Tables& t, int32_t ce, int32_t mois, int32_t annee);
