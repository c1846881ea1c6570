// A console for tests: input lines come from a script, and every piece of
// output is kept with the colour it was written in.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "console/console.h"

class ScriptedConsole final : public Console {
 public:
  struct Piece {
    int couleur;
    std::string texte;
    bool operator==(const Piece&) const = default;
  };

  // The colour in effect before the first colour change (the colour the
  // terminal had at start), shown as -1.
  static constexpr int COULEUR_INITIALE = -1;

  explicit ScriptedConsole(std::vector<std::string> lignes = {});

  // Appends lines to the script.
  void ajoute(const std::vector<std::string>& lignes);

  void couleur(Couleur n) override;
  void efface() override;
  void ecris(std::string_view texte) override;
  bool lisligne(std::string& ligne, size_t limite = LIGNE_MAX) override;
  bool attendstouche() override;
  void erreur(std::string_view texte) override;
  size_t largeur() const override { return largeur_; }
  // As a terminal of that many columns would be (0: no terminal).
  void fixe_largeur(size_t n) { largeur_ = n; }

  // All output as plain text.
  const std::string& texte() const { return texte_; }
  // All output with a mark "{n}" at every colour change and "{efface}" at
  // every clear screen: shows where colours were set, even to the same.
  const std::string& marque() const { return marque_; }
  // Output as runs of one colour; a colour set to the colour already in
  // effect does not split a run.
  const std::vector<Piece>& pieces() const { return pieces_; }
  int couleur_courante() const { return courante_; }
  const std::string& erreurs() const { return erreurs_; }
  size_t lignes_restantes() const { return script_.size(); }
  // Forgets the output so far (the script stays).
  void oublie();

 private:
  std::deque<std::string> script_;
  std::string texte_;
  std::string marque_;
  std::vector<Piece> pieces_;
  std::string erreurs_;
  int courante_ = COULEUR_INITIALE;
  size_t largeur_ = 0;
};
