// What a command line of billetterie-donnees asks for, once read: the
// action (a row of the table of actions) and the values of its options.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "documents/chart_format.h"
#include "outputs/csv.h"

struct ActionDecrite;

struct Demande {
  bool aide = false;     // --help, -h: the usage, from where it stands
  bool version = false;  // --version
  const ActionDecrite* action = nullptr;  // else the action to run
  std::string dossier;   // the data directory, ending with '/'
  std::string cible;     // exporter: where the CSV files go
  FormatCsv format;      // exporter: how the CSV text is written; encodage for every action
  // historique comparer G [G2], historique restaurer G: the generations;
  // an empty second one is the current set.
  std::string generation, generation2;
  bool forcer = false;  // restaurer: even while a session has unsaved entries
  // facture and factures:
  std::string emetteur;  // --emetteur, or the issuer file beside the data
  bool emetteur_donne = false;
  // facture:
  int32_t numero_facture = 0;
  std::string fichier_pdf;  // --sortie, or facture-NNNN.pdf
  // factures:
  std::optional<int32_t> mois;
  std::string dossier_pdf = ".";  // --dossier-sortie
  bool un_seul_fichier = false;
  // factures, rapport ventes:
  std::optional<int32_t> annee;
  // exporter --sqlite: the database file, in place of the CSV directory.
  std::string fichier_sqlite;
  // lister:
  std::string table;    // spectacles, sorties, comites, commandes or factures
  std::string cherche;  // --cherche, the words of each one given, blank-separated
  bool tsv = false;     // --format tsv
  // lister and rapport: the entries of a running session, from its rescue
  // copy.
  bool avec_non_enregistre = false;
  // rapport --image: the chart's file and its format, from the name's
  // extension.
  std::string fichier_image;
  std::optional<FormatGraphique> image;
};

// A command line that names no valid action; message says what is wrong.
struct ErreurUsage {
  std::string message;
};
