// The companion's actions, one file each in this folder: how each reads
// the words after its name, and what it runs. The table of actions
// (companion/actions.cc) names them.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "companion/request.h"
#include "outputs/csv.h"
#include "store/file_system.h"
#include "store/save_and_load.h"

using Mots = std::vector<std::string>;

// Words for an action that takes none.
void aucun_mot(const Mots& mots, Demande& d);

void mots_exporter(const Mots& mots, Demande& d);
void mots_lister(const Mots& mots, Demande& d);
void mots_rapport(const Mots& mots, Demande& d);
void mots_facture(const Mots& mots, Demande& d);
void mots_factures(const Mots& mots, Demande& d);
void mots_historique(const Mots& mots, Demande& d);
void mots_comparer(const Mots& mots, Demande& d);
void mots_restaurer(const Mots& mots, Demande& d);

int lance_verifier(const Demande& d, std::ostream& out, std::ostream& err);
int lance_exporter(const Demande& d, std::ostream& out, std::ostream& err);
int lance_lister(const Demande& d, std::ostream& out, std::ostream& err);
int lance_occupation(const Demande& d, std::ostream& out, std::ostream& err);
int lance_ventes(const Demande& d, std::ostream& out, std::ostream& err);
int lance_facture(const Demande& d, std::ostream& out, std::ostream& err);
int lance_factures(const Demande& d, std::ostream& out, std::ostream& err);
int lance_historique(const Demande& d, std::ostream& out, std::ostream& err);
int lance_comparer(const Demande& d, std::ostream& out, std::ostream& err);
int lance_restaurer(const Demande& d, std::ostream& out, std::ostream& err);

// verifier: the findings of the check, one a line, then the summary line
// with the five counts and the number of problems. The exit status: 0
// when no problem was found (notes are no problem), 1 otherwise. Throws
// EchecDonnees when a file cannot be read.
int verifier(const Fichiers& f, std::ostream& out);

// exporter CIBLE: reads the set as a load would, stopping where a load
// stops (but asking no write access), then writes spectacles.csv,
// sorties.csv, comites.csv, commandes.csv and factures.csv into cible,
// created if missing. Each is written in full under a temporary name and
// flushed before any is renamed over its name: a failure up to then
// leaves cible's earlier files as they were; a rename that fails leaves
// those renamed before it new, every file whole. Prints one line on
// success; throws EchecDonnees on a failure.
void exporter(const Fichiers& f, const std::string& cible, const FormatCsv& format,
              std::ostream& out);

// historique: one line a generation, newest first: its name, its time,
// its five counts, and what changed from it to the next one (or to the
// current set); a folder of the history that is no sound generation is a
// note. Throws EchecDonnees when the data cannot be read.
void liste_historique(const Fichiers& f, std::ostream& out, SystemeFichiers& sys = systeme_reel());

// historique comparer: what differs from generation g to g2 (the current
// set when g2 is empty), one a line, then the number of differences.
void compare_historique(const Fichiers& f, const std::string& g, const std::string& g2,
                        std::ostream& out, SystemeFichiers& sys = systeme_reel());

// historique restaurer: makes generation g the current set, unless
// session_en_cours (a session of billetterie with entries not yet saved)
// and not forcer: then EchecDonnees with a line that says so, and nothing
// is written. Says which generation now holds the set it replaced.
void restaure_historique(const Fichiers& f, const std::string& g, bool forcer,
                         bool session_en_cours, std::ostream& out,
                         SystemeFichiers& sys = systeme_reel());
