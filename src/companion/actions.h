// The table of the companion's actions: each one once, with its name, the
// options it admits, how its words are read, the function that runs it
// and its lines of the help. The command line, its usage errors, the help
// and the dispatch all read it; a new action is one row here and one file
// in actions/.
#pragma once

#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "companion/request.h"

struct ActionDecrite {
  const char* nom;   // its first word: "historique"
  const char* sous;  // its second word ("comparer"), or none
  uint32_t options;  // the options it admits (Option bits)
  // Actions that messages name together, in the plural ("aux factures"),
  // or none.
  const char* famille;
  // Reads the words after its name into d; throws ErreurUsage.
  void (*lis_mots)(const std::vector<std::string>& mots, Demande& d);
  // Runs it; the exit status. Throws EchecDonnees.
  int (*lance)(const Demande& d, std::ostream& out, std::ostream& err);
  const char* synopsis;  // its lines of the usage, after the program's name
  const char* aide;      // its lines of the help
};

// Every action, in the order the messages name them and the help shows
// them.
std::span<const ActionDecrite> actions();

// The action that the words name, and how many of them its name takes;
// none when the first word names no action or the second none of its
// sub-actions (and the first is no action alone).
struct ActionNommee {
  const ActionDecrite* action = nullptr;
  size_t mots_du_nom = 0;
};
ActionNommee action_nommee(const std::vector<std::string>& mots);

// True when nom is the first word of some action; true when some action's
// name is nom and a second word.
bool nom_d_action(const std::string& nom);
bool a_des_sous_actions(const std::string& nom);

// The options that every action named by this first word admits together
// (for words that name no row yet, as "rapport stock").
uint32_t options_du_nom(const std::string& nom);

// "verifier, exporter, ... ou historique", "ni verifier ni ... ni historique":
// the first words of the actions, each once.
std::string noms_des_actions(const char* separateur, const char* dernier);

// The usage error for words that begin with the name of an action but name
// none of its rows: "rapport attend occupation ou ventes", "rapport inconnu
// stock, ni occupation ni ventes", "historique effacer inconnu, ni comparer
// ni restaurer".
ErreurUsage sous_action_inconnue(const std::vector<std::string>& mots);
