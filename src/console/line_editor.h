// Line editing on a terminal: the cursor keys, Home and End, Delete, and
// the earlier answers with Up and Down.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

class EditeurLigne {
 public:
  virtual ~EditeurLigne() = default;
  // Shows invite, the part of the prompt on the cursor's line (colour
  // sequences included), then reads one line, without its line end, of at
  // most limite bytes: what is typed beyond them is dropped. False at end
  // of input.
  virtual bool lis(std::string& ligne, const std::string& invite, size_t limite) = 0;
  // The bytes of the first key read past the end of the last line (a
  // paste is read in blocks once its line is full), for the key wait: no
  // longer the editor's. The rest stays for the next line.
  virtual std::string touche_lue_en_avance() = 0;
  // Bytes to read before the terminal's, ahead of those held already.
  virtual void remet(std::string_view octets) = 0;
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

// The escape sequences in what a terminal hands over, those of keys
// (arrows, function keys) and its replies (to a query of the cursor's
// place, of its colours), fed one character at a time (a byte, or a
// character the editor decoded):
//   CSI: ESC [, parameter bytes 0x30-0x3F, intermediate bytes 0x20-0x2F,
//        then a final byte 0x40-0x7E;
//   SS3: ESC O and one byte 0x20-0x7E;
//   OSC, PM, APC: ESC ], ESC ^ or ESC _, then anything up to BEL or
//        ST (ESC \).
// A character that cannot go on the sequence begun breaks it off: in CSI
// and SS3 any other, in a string a C0 control. ESC P and ESC X (DCS, SOS)
// start nothing: they are Alt with P and X, which the editor binds.
class Echappements {
 public:
  // The characters a sequence is remembered by, at most.
  static constexpr size_t LONGUEUR_MAX = 16;
  enum Issue {
    TEXTE,    // not part of a sequence
    DEDANS,   // part of a sequence not yet ended
    ENTIERE,  // the end of a whole sequence, which sequence() gives
    SEUL,     // the ESC before it starts no sequence (Alt with a key, or
              // ESC again): it is to be read again, after that ESC
    ROMPUE,   // it cannot go on the sequence begun, which is dropped: it
              // is to be read again
  };

  Issue avance(wchar_t c) {
    switch (etat_) {
      case REPOS:
        if (c != ESC) return TEXTE;
        commence();
        return DEDANS;
      case APRES_ESC:
        etat_ = c == L'['                              ? CSI_PARAMETRES
                : c == L'O'                            ? SS3
                : c == L']' || c == L'^' || c == L'_' ? CHAINE
                                                       : REPOS;
        if (etat_ == REPOS) return SEUL;
        garde(c);
        return DEDANS;
      case CSI_PARAMETRES:
        if (c >= 0x30 && c <= 0x3f) {
          garde(c);
          return DEDANS;
        }
        [[fallthrough]];
      case CSI_INTERMEDIAIRES:
        if (c >= 0x20 && c <= 0x2f) {
          etat_ = CSI_INTERMEDIAIRES;
          garde(c);
          return DEDANS;
        }
        return fin(c >= 0x40 && c <= 0x7e, c);
      case SS3:
        return fin(c >= 0x20 && c <= 0x7e, c);
      case CHAINE:
        if (c == BEL) return fin(true, c);
        if (c == ESC) {
          etat_ = CHAINE_ESC;
          return DEDANS;
        }
        if (c < 0x20) return fin(false, c);
        return DEDANS;
      case CHAINE_ESC:
        if (c == L'\\') return fin(true, c);
        // A string left open: the ESC starts afresh.
        commence();
        return avance(c);
    }
    return TEXTE;
  }

  // The sequence that ENTIERE ended, when it had at most LONGUEUR_MAX
  // characters; else empty.
  std::wstring_view sequence() const {
    return longue_ ? std::wstring_view() : std::wstring_view(texte_.data(), n_);
  }
  // An ESC was the last character, and what comes next tells what it is.
  bool echappement_en_attente() const { return etat_ == APRES_ESC; }
  bool en_cours() const { return etat_ != REPOS; }
  void abandonne() { etat_ = REPOS; }

 private:
  static constexpr wchar_t ESC = 0x1b, BEL = 0x07;
  enum Etat { REPOS, APRES_ESC, CSI_PARAMETRES, CSI_INTERMEDIAIRES, SS3, CHAINE, CHAINE_ESC };

  void commence() {
    etat_ = APRES_ESC;
    n_ = 0;
    longue_ = false;
    garde(ESC);
  }
  void garde(wchar_t c) {
    if (n_ == LONGUEUR_MAX)
      longue_ = true;
    else
      texte_[n_++] = c;
  }
  Issue fin(bool entiere, wchar_t c) {
    etat_ = REPOS;
    if (!entiere) return ROMPUE;
    garde(c);
    return ENTIERE;
  }

  Etat etat_ = REPOS;
  std::array<wchar_t, LONGUEUR_MAX> texte_{};
  size_t n_ = 0;
  bool longue_ = false;
};
