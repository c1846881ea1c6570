/*
 * Plays a console from a queue of input lines and records output three ways: plain, with marks,
 * and as runs of one colour. couleur sets the colour that the next ecris files its text under;
 * oublie clears those three records but keeps that colour, the errors and the script.
 */
#include "support/scripted_console.h"


ScriptedConsole::ScriptedConsole(std::vector<std::string> lignes)
    : script_(lignes.begin(), lignes.end()) {}

void ScriptedConsole::ajoute(const std::vector<std::string>& lignes) {
  script_.insert(script_.end(), lignes.begin(), lignes.end());
}

void ScriptedConsole::couleur(Couleur n) {
  courante_ = n;
  marque_ += '{';
  marque_ += std::to_string(n);
  marque_ += '}';
}

void ScriptedConsole::efface() { marque_ += "{efface}"; }

void ScriptedConsole::ecris(std::string_view texte) {
  if (texte.empty()) return;
  texte_.append(texte.data(), texte.size());
  marque_.append(texte.data(), texte.size());
  if (pieces_.empty() || pieces_.back().couleur != courante_)
    pieces_.push_back({courante_, std::string()});
  pieces_.back().texte.append(texte.data(), texte.size());
}

// A line over limite is cut and its tail lost, not kept for the next call: "abcdef" with a limit
// of 4 gives "abcd".
bool ScriptedConsole::lisligne(std::string& ligne, size_t limite) {
  if (script_.empty()) return false;
  ligne = std::move(script_.front());
  script_.pop_front();
  if (ligne.size() > limite) ligne.resize(limite);
  return true;
}

bool ScriptedConsole::attendstouche() {
  std::string ignoree;
  return lisligne(ignoree);
}

void ScriptedConsole::erreur(std::string_view texte) {
  erreurs_.append(texte.data(), texte.size());
  erreurs_ += '\n';
}

void ScriptedConsole::oublie() {
  texte_.clear();
  marque_.clear();
  pieces_.clear();
}
