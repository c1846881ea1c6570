// Line editing on a terminal: the cursor keys, Home and End, Delete, and
// the earlier answers with Up and Down.
#pragma once

#include <memory>
#include <string>

class EditeurLigne {
 public:
  virtual ~EditeurLigne() = default;
  // Shows invite, the part of the prompt on the cursor's line (colour
  // sequences included), then reads one line, without its line end. False
  // at end of input.
  virtual bool lis(std::string& ligne, const std::string& invite) = 0;
};

// The editor on standard input and output, or nullptr when the program is
// built without one.
std::unique_ptr<EditeurLigne> ouvre_editeur();

// The byte that brackets the parts of a prompt that take no room on the
// screen, for the editor to count the prompt's width right.
inline constexpr char NON_IMPRIME = '\1';
// texte with each escape sequence (ESC [, parameters, a final byte, or ESC
// and one byte) between two NON_IMPRIME; a NON_IMPRIME of its own is left
// out.
std::string invite_marquee(const std::string& texte);
