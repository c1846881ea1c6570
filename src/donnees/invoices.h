// billetterie-donnees facture and factures: invoices as PDF documents a
// council can be sent, their lines those of the billing rule, their total
// the stored amount or nothing written.
#pragma once

#include <ostream>

#include "donnees/arguments.h"

// The statuses of the two commands beyond the file-error codes.
inline constexpr int STATUT_TOTAL_FAUX = 1;         // lines and amount differ
inline constexpr int STATUT_PAS_DE_FACTURE = 120;   // no invoice of that number
inline constexpr int STATUT_COMITE_DISPARU = 121;   // the invoice's council is gone
inline constexpr int STATUT_DONNEES_REFUSEES = 122; // verifier finds a problem
inline constexpr int STATUT_SANS_DOCUMENTS = 123;   // built without cairo and pango

// facture N: reads the set under the lock as verifier does, checks it
// (each refusal an EchecDonnees, nothing written), then writes the PDF
// file as every output file is written and one line on out. Returns the
// status.
int facture_pdf(const Demande& d, std::ostream& out);

// factures --mois M --annee A: every invoice of that month, one file each
// or all in one, one line per invoice on out; an invoice whose lines do
// not add up to its amount, or whose council is gone, is left out with one
// line on standard error, the others written, and the status is that of
// the first one left out.
int factures_pdf(const Demande& d, std::ostream& out);
