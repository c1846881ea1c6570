#include "console/terminal_console.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "base/inert_text.h"
#include "base/whole_io.h"
#include "console/terminal_mode.h"
#include "console/word_wrap.h"

namespace {

// How long the rest of a key's bytes may take to come, in milliseconds.
const int SUITE_MS = 30;


// The width of the terminal on fd, or 0 when fd is none.
size_t largeur_de(int fd) {
  struct winsize w;
  if (isatty(fd) != 1 || ::ioctl(fd, TIOCGWINSZ, &w) != 0) return 0;
  return w.ws_col;
}

// A terminal that shows escape sequences: TERM names one, and not "dumb".
bool terminal_capable() {
  const char* term = std::getenv("TERM");
  return isatty(STDOUT_FILENO) == 1 && term != nullptr && *term != '\0' &&
         std::strcmp(term, "dumb") != 0;
}

bool ecrit_couleurs(Couleurs c) {
  if (c != Couleurs::AUTO) return c == Couleurs::TOUJOURS;
  const char* sans = std::getenv("NO_COLOR");
  return terminal_capable() && (sans == nullptr || *sans == '\0');
}

// Whether a prompt shows anything but escape sequences.
bool montre_quelque_chose(const std::string& invite) {
  bool sequence = false;
  for (const char c : invite_marquee(invite)) {
    if (c == NON_IMPRIME)
      sequence = !sequence;
    else if (!sequence)
      return true;
  }
  return false;
}

}  // namespace

bool console_disponible() {
  return fcntl(STDIN_FILENO, F_GETFD) != -1 &&
         fcntl(STDOUT_FILENO, F_GETFD) != -1;
}

TerminalConsole::TerminalConsole(Couleurs couleurs)
    : couleurs_(ecrit_couleurs(couleurs)),
      efface_(terminal_capable()),
      vers_terminal_(isatty(STDOUT_FILENO) == 1),
      entree_terminal_(retiens_mode()) {
  remet_couleur_a_la_fin(couleurs_);
  installe_restauration();
  // The editor writes cursor movements: only on a terminal that shows them.
  if (entree_terminal_ && terminal_capable()) editeur_ = ouvre_editeur();
}

TerminalConsole::~TerminalConsole() { termine(); }

void TerminalConsole::termine() {
  transmet();
  restaure_terminal();
}

void TerminalConsole::couleur(Couleur n) {
  if (!couleurs_) return;
  const int k_ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  if (n < 0 || n > 15) return;
  const int m = (n < 8 ? 30 : 90) + k_ansi[n % 8];
  tampon_ += "\x1b[";
  tampon_ += std::to_string(m);
  tampon_ += 'm';
}

void TerminalConsole::efface() {
  if (efface_) tampon_ += "\x1b[H\x1b[2J";
}

void TerminalConsole::ecris(std::string_view texte) {
  tampon_.append(texte.data(), texte.size());
  if (tampon_.size() >= 8192) transmet();
}

void TerminalConsole::ecrisdonnee(std::string_view texte) {
  if (vers_terminal_)
    ecris(inerte(texte, INERTE_TERMINAL));
  else
    ecris(texte);
}

void stdout_perdu(int err) {
  // Nothing more goes to the output, not even the colour reset.
  remet_couleur_a_la_fin(false);
  restaure_terminal();
  if (err != EPIPE) {
    const std::string l = std::string("billetterie : la sortie standard ne peut pas etre ecrite (") +
                          (err == ENOSPC || err == EDQUOT ? "disque plein"
                           : err == EIO                   ? "erreur d entree-sortie"
                                                          : "erreur du systeme") +
                          "), arret.\n";
    ecristout(STDERR_FILENO, l.data(), l.size());
  }
  ::_exit(STATUT_STDOUT_PERDU);
}

void TerminalConsole::transmet() {
  if (tampon_.empty()) return;
  if (const int err = ecristout(STDOUT_FILENO, tampon_.data(), tampon_.size())) stdout_perdu(err);
  debut_ligne_ = tampon_.back() == '\n';
  tampon_.clear();
}

void TerminalConsole::erreur(std::string_view texte) {
  transmet();
  // After a prompt or an echo that left the cursor inside a line.
  const bool a_la_ligne = !debut_ligne_ && entree_terminal_ && isatty(STDERR_FILENO) == 1;
  std::string l = a_la_ligne ? "\n" : "";
  l += coupe_aux_mots(texte, largeur_de(STDERR_FILENO));
  l += '\n';
  ecristout(STDERR_FILENO, l.data(), l.size());
  debut_ligne_ = true;
}

size_t TerminalConsole::largeur() const { return largeur_de(STDOUT_FILENO); }

int TerminalConsole::octet() {
  if (lu_ == entree_.size()) {
    entree_.clear();
    lu_ = 0;
    if (fin_) return -1;
    char tampon[4096];
    for (;;) {
      // After fg, the prompt's last line again: the shell has written its
      // own lines meanwhile. What was typed before the stop is the
      // terminal's (Ctrl-Z typed makes it drop it, as Ctrl-C does), never
      // written again.
      if (entree_terminal_) {
        const int vu = attends_entree();
        if (vu & REPRISE) ecristout(STDOUT_FILENO, invite_.data(), invite_.size());
        if (vu != 0) continue;
      }
      ssize_t r = ::read(STDIN_FILENO, tampon, sizeof tampon);
      if (r > 0) {
        entree_.assign(tampon, static_cast<size_t>(r));
        break;
      }
      if (r < 0 && errno == EINTR) continue;
      fin_ = true;  // end of input, or an error that no retry will mend
      return -1;
    }
  }
  return static_cast<unsigned char>(entree_[lu_++]);
}

bool TerminalConsole::lisligne(std::string& ligne, size_t limite) {
  if (editeur_) return lis_edite(ligne, limite);
  if (entree_terminal_) {
    invite_ = tampon_.substr(tampon_.rfind('\n') + 1);
    debut_lecture();
  }
  transmet();
  ligne.clear();
  bool quelquechose = false;
  // One byte more than kept, for a CR right before the line end.
  const auto garde = [&](int c) {
    if (ligne.size() <= limite) ligne += static_cast<char>(c);
  };
  // On a terminal, the escape sequences of keys and of the terminal's
  // replies are no text: dropped, as the line editor drops them, though
  // the terminal has echoed them. ESC with any other byte (Alt with a key)
  // stays. Piped input keeps every byte.
  Echappements echappements;
  for (;;) {
    int c = octet();
    if (c < 0) {  // a last line without its line end, which the echo left
      if (echappements.echappement_en_attente()) garde('\x1b');
      if (quelquechose && entree_terminal_) debut_ligne_ = false;
      return quelquechose;
    }
    quelquechose = true;
    if (entree_terminal_) {
      Echappements::Issue i = echappements.avance(static_cast<wchar_t>(c));
      if (i == Echappements::SEUL) garde('\x1b');
      if (i == Echappements::SEUL || i == Echappements::ROMPUE)
        i = echappements.avance(static_cast<wchar_t>(c));
      if (i != Echappements::TEXTE) continue;
    }
    if (c == '\n') break;
    garde(c);
  }
  if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
  if (ligne.size() > limite) ligne.resize(limite);
  if (entree_terminal_) debut_ligne_ = true;  // the echoed line end
  return true;
}

// The prompt's last line goes to the editor, which shows it again when it
// redraws the line; the rest goes out first.
bool TerminalConsole::lis_edite(std::string& ligne, size_t limite) {
  const size_t coupe = tampon_.rfind('\n') + 1;  // 0 without a line end
  const std::string invite = tampon_.substr(coupe);
  tampon_.resize(coupe);
  // Out of canonical mode before the prompt shows, as for the key wait, so
  // that keys typed at once reach the editor as keys.
  if (!entre_mode_touche()) mode_prete();
  transmet();
  // A key the editor read past its last line waits here, where the key
  // wait takes it as typed ahead; when no key wait took it, it goes back
  // first.
  if (lu_ < entree_.size()) editeur_->remet(std::string_view(entree_).substr(lu_));
  const bool lu = editeur_->lis(ligne, invite, limite);
  entree_ = editeur_->touche_lue_en_avance();
  lu_ = 0;
  quitte_mode_touche();
  // At the end of input the cursor stays after the prompt it showed.
  if (lu)
    debut_ligne_ = true;
  else if (montre_quelque_chose(invite))
    debut_ligne_ = false;
  if (!lu) {
    fin_ = true;
    return false;
  }
  if (ligne.size() > limite) ligne.resize(limite);
  return true;
}

bool TerminalConsole::attendstouche() {
  if (!entree_terminal_) {
    std::string ignoree;
    return lisligne(ignoree);
  }
  if (lu_ < entree_.size()) {  // typed ahead: that counts as the key
    transmet();
    entree_.clear();
    lu_ = 0;
    return true;
  }
  if (fin_) {
    transmet();
    return false;
  }
  // Leave canonical mode before the prompt shows, so that a key pressed at
  // once is not echoed. A terminal that refuses the key mode gives a line.
  if (!entre_mode_touche()) {
    std::string ignoree;
    return lisligne(ignoree);
  }
  transmet();
  const bool touche = lis_touche();
  quitte_mode_touche();
  if (!touche) fin_ = true;
  return touche;
}

namespace {

const int AUCUN = -1;  // no byte came in time
const int FIN = -2;    // the input ended

// One byte in raw mode; with attente >= 0, waits at most that many
// milliseconds for it.
int octet_brut(int attente) {
  if (attente >= 0) {
    struct pollfd p = {STDIN_FILENO, POLLIN, 0};
    if (poll(&p, 1, attente) <= 0 || !(p.revents & POLLIN)) return AUCUN;
  }
  unsigned char c;
  for (;;) {
    const ssize_t r = ::read(STDIN_FILENO, &c, 1);
    if (r == 1) return c;
    if (r < 0 && errno == EINTR) continue;
    return FIN;
  }
}

// The bytes that follow the first one of a UTF-8 character.
void suite_utf8(int premier) {
  const int n = premier >= 0xF0 ? 3 : premier >= 0xE0 ? 2 : premier >= 0xC0 ? 1 : 0;
  for (int i = 0; i < n; ++i) {
    const int c = octet_brut(SUITE_MS);
    if (c < 0x80 || c > 0xBF) return;
  }
}

}  // namespace

// Reads the bytes of one key press and no more, so that what is typed
// after it stays for the next line read: an escape sequence (an arrow, a
// function key, Alt with a key) or a UTF-8 character is one key. The
// terminal's end-of-file character counts as the end of input, as it does
// on an empty line. False at end of input.
bool TerminalConsole::lis_touche() {
  const int b = octet_brut(-1);
  if (b < 0) return false;
  const cc_t eof = caractere_fin();
  if (eof != _POSIX_VDISABLE && b == eof) return false;
  if (b != 0x1b) {
    suite_utf8(b);
    return true;
  }
  const int c = octet_brut(SUITE_MS);
  if (c == '[') {  // CSI: parameters and intermediates, then a final byte
    for (int i = 0; i < 32; ++i) {
      const int x = octet_brut(SUITE_MS);
      if (x < 0 || (x >= 0x40 && x <= 0x7e)) break;
    }
  } else if (c == 'O') {  // SS3: one more byte
    octet_brut(SUITE_MS);
  } else if (c >= 0) {
    suite_utf8(c);  // Alt with a key
  }
  return true;
}
