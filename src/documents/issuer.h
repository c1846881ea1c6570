// The issuer of the invoices (the ticket office): a small text file of
// "cle = valeur" lines, beside the data (emetteur.txt) or named on the
// command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/exit_status.h"
#include "dataset/encoding.h"
#include "store/file_system.h"

// The issuer file's name inside the data directory.
inline constexpr const char* NOM_EMETTEUR = "emetteur.txt";

struct Emetteur {
  bool trouve = false;  // false: no file, the documents show a block to fill in
  std::string chemin;   // the file read, or looked for
  // Each UTF-8, as the file gives it (a text that is not UTF-8 is read as
  // the data's texts are).
  std::string nom;
  std::vector<std::string> adresse;  // one line each, in order
  std::string identifiant;           // SIRET or the like
  std::string tva;                   // the VAT mention
  std::string conditions;            // the payment terms
  std::string retard;                // the late-payment mention
  std::vector<std::string> mentions; // further legal lines
  std::optional<int32_t> siecle;     // 20: a year 30 of the data is 2030
};

// A line of the file that is neither blank, nor a comment (# first), nor
// a known "cle = valeur".
struct ErreurEmetteur {
  int ligne;
  std::string message;
};

// The file's text. Keys: nom, adresse (repeated, one line each),
// identifiant, tva, conditions, retard, mention (repeated), siecle (0 to
// 99). Blanks around the key and the value are dropped; a CR at a line's
// end too. Throws ErreurEmetteur.
Emetteur lis_emetteur(std::string_view texte, const VersUtf8& conversion);

// The year as printed: with the century set, a year 0 to 99 of the data
// in full (siecle 20: 30 gives 2030); otherwise as the data hold it.
std::string annee_ecrite(int64_t annee, std::optional<int32_t> siecle);

// Reads the issuer file at chemin through sys. When it does not exist:
// given (named on the command line) stops with the file-error code 2;
// otherwise an issuer not found. Throws EchecDonnees.
Emetteur emetteur_de(SystemeFichiers& sys, const std::string& chemin, bool donne,
                     const VersUtf8& conversion);
