// The exit statuses of billetterie and billetterie-donnees, each with one
// meaning. Two statuses may share a number (the programs' tables in the
// README and doc/companion.md say which); a message always tells them
// apart. The file-error codes (2, 3, 5, 100 to 109, CODE_* in
// store/file_error.h) are also exit statuses of both programs: they are
// the store's, and stay there.
#pragma once

// Both programs.
inline constexpr int STATUT_SUCCES = 0;
// An unknown option, a wrong argument: one line says which (the same
// number as the file-error code CODE_ABSENT).
inline constexpr int STATUT_USAGE = 2;
// Standard output could not be written to its end (the reader gone, a
// full disk, a device error).
inline constexpr int STATUT_STDOUT_PERDU = 6;
// The last resort: memory ran out, or the library failed otherwise.
inline constexpr int STATUT_ECHEC_INTERNE = 110;

// billetterie.
// Standard input or output is not open.
inline constexpr int STATUT_SANS_CONSOLE = 1;
// The input ended in the middle of a dialogue.
inline constexpr int STATUT_FIN_DE_SAISIE = 4;

// billetterie-donnees.
// verifier found at least one problem in the data set.
inline constexpr int STATUT_PROBLEME_TROUVE = 1;
// A generation of the history to compare or restore does not check.
inline constexpr int STATUT_GENERATION_ABIMEE = 1;
// The current set, compared with a generation, cannot be read whole
// (verifier says why).
inline constexpr int STATUT_JEU_ACTUEL_ILLISIBLE = 1;
// An invoice's billed lines do not add up to its stored amount.
inline constexpr int STATUT_TOTAL_FAUX = 1;
// facture N: there is no invoice N.
inline constexpr int STATUT_PAS_DE_FACTURE = 120;
// The invoice's council no longer exists.
inline constexpr int STATUT_COMITE_DISPARU = 121;
// The invoices refused: verifier finds a problem in the data set.
inline constexpr int STATUT_DONNEES_REFUSEES = 122;
// Built without cairo and pango: no document, no chart.
inline constexpr int STATUT_SANS_DOCUMENTS = 123;
// The issuer file has a line that cannot be read as one.
inline constexpr int STATUT_EMETTEUR = 124;
// Built without SQLite: no database copy.
inline constexpr int STATUT_SANS_SQLITE = 125;
