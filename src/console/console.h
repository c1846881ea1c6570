// What the program needs of its console: colours, clear screen, text out,
// lines in, a key wait. The terminal and the test script both provide it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The colours of the 16-colour console palette that the program uses.
enum Couleur : int {
  ROUGE = 4,
  GRIS = 7,
  VERT = 10,
  CYAN = 11,
  ROUGE_CLAIR = 12,
  MAGENTA = 13,
  JAUNE = 14,
  BLANC = 15,
};

// The longest line a reader keeps; the rest of a longer line is dropped.
inline constexpr size_t LIGNE_MAX = 255;

class Console {
 public:
  virtual ~Console() = default;

  virtual void couleur(Couleur n) = 0;
  virtual void efface() = 0;
  // Writes the bytes as they are, NUL included.
  virtual void ecris(std::string_view texte) = 0;
  // Writes a text read from the data (a name, an address): as it is, but
  // on a terminal with its control characters shown, never sent.
  virtual void ecrisdonnee(std::string_view texte) { ecris(texte); }
  // A whole number in plain decimal.
  void ecrisnombre(int32_t n);
  void finligne() { ecris(std::string_view("\n", 1)); }
  // Text followed by a line end.
  void ligne(std::string_view texte) {
    ecris(texte);
    finligne();
  }
  // A line that a terminal shows broken between words at its width.
  void paragraphe(std::string_view texte);
  // The width of the terminal that shows the output, in columns; 0 when
  // the output is no terminal (nothing is broken then).
  virtual size_t largeur() const { return 0; }

  // Reads one line without its line end, keeping at most limite bytes and
  // dropping the rest of the line (the readers then drop a UTF-8
  // character that the cut split). False at end of input.
  virtual bool lisligne(std::string& ligne, size_t limite = LIGNE_MAX) = 0;
  // Waits for one key press. False at end of input.
  virtual bool attendstouche() = 0;
  // One line on the error output.
  virtual void erreur(std::string_view texte) = 0;
};
