// billetterie-donnees facture and factures: invoices as PDF documents a
// council can be sent, their lines those of the billing rule, their total
// the stored amount or nothing written.
#pragma once

#include <ostream>

#include <cstdint>
#include <string>

#include "base/exit_status.h"

// Where the invoices come from: the data directory (ending with '/'), the
// character set of texts that are not UTF-8, the issuer file (given, or
// the one beside the data).
struct SourceFactures {
  std::string dossier;
  std::string encodage;
  std::string emetteur;
  bool emetteur_donne = false;
};

// factures: the month, the year (as the data hold it, or in full when the
// issuer file gives the century), where the files go, and whether all go
// into one.
struct LotFactures {
  int32_t mois = 0;
  int32_t annee = 0;
  std::string dossier_pdf = ".";
  bool un_seul_fichier = false;
};

// facture N: reads the set under the lock as verifier does, checks it
// (each refusal an EchecDonnees, nothing written), then writes the PDF
// file as every output file is written and one line on out. Returns the
// status.
int facture_pdf(const SourceFactures& s, int32_t numero, const std::string& fichier_pdf,
                std::ostream& out);

// factures --mois M --annee A: every invoice of that month, one file each
// or all in one, one line per invoice on out; an invoice whose lines do
// not add up to its amount, or whose council is gone, is left out with one
// line on standard error, the others written, and the status is that of
// the first one left out.
int factures_pdf(const SourceFactures& s, const LotFactures& lot, std::ostream& out);
