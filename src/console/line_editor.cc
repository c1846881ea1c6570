// The line editor of libedit, set up so that it writes nothing but the
// prompt and the line being edited: no signal handling of its own (the
// console's handlers restore the terminal), no start-up file read, no
// message of its own. It reads through a function of ours, which draws the
// line again after fg and after a window resize, hands the editor only the
// escape sequences of the keys bound to them, and keeps the line to its
// limit.
#include "console/line_editor.h"

#include <histedit.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/terminal_mode.h"

namespace {

// What the read function hands the editor after a window resize, bound to
// a redraw: U+0091, a C1 control "for private use", which no key sends.
const wchar_t REDESSINE = L'\x91';
const wchar_t ESC = L'\x1b';
// What caractere returns, besides 1, 0 and -1, for a resize between keys.
const int REDIMENSIONNEE = 2;

// The keys that send an escape sequence and what they do: the sequences
// the editor binds by itself (xterm's in both its cursor modes) and the
// terminal's own, as terminfo gives them. They are bound here once more,
// so that these and no others reach the editor.
struct Liaison {
  const wchar_t* fonction;
  const char* capacite;  // its termcap name
  const char* sequences[2];
};
const Liaison LIAISONS[] = {
    {L"ed-prev-history", "ku", {"\x1b[A", "\x1bOA"}},
    {L"ed-next-history", "kd", {"\x1b[B", "\x1bOB"}},
    {L"ed-next-char", "kr", {"\x1b[C", "\x1bOC"}},
    {L"ed-prev-char", "kl", {"\x1b[D", "\x1bOD"}},
    {L"ed-move-to-beg", "kh", {"\x1b[H", "\x1bOH"}},
    {L"ed-move-to-end", "@7", {"\x1b[F", "\x1bOF"}},
    {L"ed-delete-next-char", "kD", {"\x1b[3~", nullptr}},
};

// s widened byte by byte, when it is one whole CSI or SS3 sequence; else
// empty.
std::wstring sequence_entiere(const char* s) {
  std::wstring w;
  if (s == nullptr || s[0] != '\x1b' || (s[1] != '[' && s[1] != 'O')) return w;
  Echappements e;
  for (const char* p = s; *p != '\0'; ++p) {
    const Echappements::Issue i = e.avance(static_cast<unsigned char>(*p));
    w += static_cast<wchar_t>(static_cast<unsigned char>(*p));
    if (i == Echappements::ENTIERE) return p[1] == '\0' ? w : std::wstring();
    if (i != Echappements::DEDANS) break;
  }
  return std::wstring();
}

// A key as the bind command reads it: its \ and ^ taken literally.
std::wstring pour_bind(const std::wstring& s) {
  std::wstring r;
  for (const wchar_t c : s) {
    if (c == L'\\' || c == L'^') r += L'\\';
    r += c;
  }
  return r;
}

// The bytes c takes in the locale's character set, as the editor hands the
// line over.
size_t octets_de(wchar_t c) {
  if (c >= 0 && c < 0x80) return 1;
  char o[MB_LEN_MAX];
  std::mbstate_t etat{};
  const size_t k = std::wcrtomb(o, c, &etat);
  return k == static_cast<size_t>(-1) ? 1 : k;
}

// The length of s's longest start of at most max bytes that ends between
// two characters of the locale (or bytes that start none).
size_t debut_coupe(const std::string& s, size_t max) {
  size_t i = 0;
  std::mbstate_t etat{};
  while (i < s.size()) {
    size_t k = std::mbrlen(s.data() + i, s.size() - i, &etat);
    if (k == 0 || k > s.size() - i) {
      k = 1;
      etat = std::mbstate_t{};
    }
    if (i + k > max) break;
    i += k;
  }
  return i;
}

// The bytes of the character that starts s (1 for a byte that starts
// none); s is not empty.
size_t longueur_caractere(std::string_view s) {
  std::mbstate_t etat{};
  const size_t k = std::mbrlen(s.data(), s.size(), &etat);
  return k == 0 || k > s.size() ? 1 : k;
}

// A character the editor puts into the line (rather than acting on it).
bool inseree(wchar_t c) { return c >= 0x20 && c != 0x7f; }

class Libedit final : public EditeurLigne {
 public:
  // The editor decodes the bytes it reads with the locale's character set,
  // which the entry point took (prends_jeu_de_caracteres).
  Libedit() {
    // Its own complaints (a TERM that terminfo does not know: it then
    // edits as on a dumb terminal) are no business of the operator's.
    silence_.reset(std::fopen("/dev/null", "w"));
    el_ = el_init("billetterie", stdin, stdout, silence_ ? silence_.get() : stderr);
    historique_ = history_init();
    if (el_ == nullptr || historique_ == nullptr) return;
    HistEvent ev;
    history(historique_, &ev, H_SETSIZE, 1000);
    history(historique_, &ev, H_SETUNIQUE, 1);
    el_set(el_, EL_SIGNAL, 0);
    el_set(el_, EL_EDITOR, "emacs");
    el_set(el_, EL_HIST, history, historique_);
    el_set(el_, EL_CLIENTDATA, this);
    el_set(el_, EL_PROMPT_ESC, &Libedit::invite, NON_IMPRIME);
    // The end-of-file key, which the editor would echo as ^D on an empty
    // line: silent there, as without the editor. The names go in wide, as
    // the editor keeps them (narrow ones it copies and never frees).
    el_wset(el_, EL_ADDFN, L"billetterie-fin", L"fin de l entree sur une ligne vide",
            &Libedit::fin_ou_efface);
    const cc_t eof = caractere_fin();
    const char touche[2] = {static_cast<char>(eof != _POSIX_VDISABLE ? eof : 'D' - '@'), '\0'};
    el_set(el_, EL_BIND, touche, "billetterie-fin", nullptr);
    el_wset(el_, EL_ADDFN, L"billetterie-redessine", L"la ligne a la largeur de la fenetre",
            &Libedit::redessine);
    const wchar_t redessine[2] = {REDESSINE, L'\0'};
    el_wset(el_, EL_BIND, redessine, L"billetterie-redessine", nullptr);
    for (const Liaison& l : LIAISONS) {
      const char* terminal = nullptr;
      if (el_get(el_, EL_GETTC, l.capacite, &terminal, nullptr) != 0) terminal = nullptr;
      for (const char* s : {l.sequences[0], l.sequences[1], terminal}) {
        const std::wstring w = sequence_entiere(s);
        if (w.empty() || std::find(liees_.begin(), liees_.end(), w) != liees_.end()) continue;
        el_wset(el_, EL_BIND, pour_bind(w).c_str(), l.fonction, nullptr);
        liees_.push_back(w);
      }
    }
    // The editor's quoted insert: Ctrl-V, and the terminal's own key.
    struct termios t;
    citations_[0] = L'V' - L'@';
    citations_[1] = tcgetattr(STDIN_FILENO, &t) == 0 && t.c_cc[VLNEXT] != _POSIX_VDISABLE
                        ? t.c_cc[VLNEXT]
                        : citations_[0];
    el_wset(el_, EL_GETCFN, &Libedit::lis_caractere);
  }
  ~Libedit() override {
    if (el_ != nullptr) el_end(el_);
    if (historique_ != nullptr) history_end(historique_);
  }
  Libedit(const Libedit&) = delete;
  Libedit& operator=(const Libedit&) = delete;

  bool pret() const { return el_ != nullptr && historique_ != nullptr; }

  bool lis(std::string& ligne, const std::string& invite, size_t limite) override {
    invite_ = invite_marquee(invite);
    debut_lecture();
    mode_retenu_ = false;
    limite_ = limite;
    mesuree_ = false;
    insertion_.attendue = false;
    en_bloc_ = false;
    redessin_du_ = false;
    el_resize(el_);  // the window may have changed since the last line
    int n = 0;
    const char* lu = el_gets(el_, &n);
    if (lu == nullptr || n <= 0) return false;
    ligne.assign(lu, static_cast<size_t>(n));
    if (!ligne.empty() && ligne.back() == '\n') ligne.pop_back();
    if (ligne.size() > limite) ligne.resize(limite);
    // The price reader takes longer lines, made so by blanks: the history
    // keeps at most LIGNE_MAX bytes of each, in whole characters.
    if (!ligne.empty()) {
      HistEvent ev;
      history(historique_, &ev, H_ENTER, ligne.substr(0, debut_coupe(ligne, LIGNE_MAX)).c_str());
    }
    return true;
  }

  // A character of the locale, or an escape sequence whole, or ESC and
  // the character after it: what the key wait takes as one key.
  std::string touche_lue_en_avance() override {
    const std::string_view reste = std::string_view(avance_).substr(avance_lu_);
    size_t n = reste.empty() ? 0 : longueur_caractere(reste);
    if (n == 1 && reste[0] == '\x1b') {
      Echappements e;
      e.avance(ESC);
      while (n < reste.size()) {
        const Echappements::Issue i = e.avance(static_cast<unsigned char>(reste[n]));
        if (i == Echappements::DEDANS || i == Echappements::ENTIERE) ++n;
        if (i == Echappements::SEUL) n += longueur_caractere(reste.substr(n));
        if (i != Echappements::DEDANS) break;
      }
    }
    std::string touche(reste.substr(0, n));
    avance_lu_ += n;
    return touche;
  }

  void remet(std::string_view octets) override {
    avance_.replace(0, avance_lu_, octets);
    avance_lu_ = 0;
  }

 private:
  // A key as the read function tells them apart.
  struct Touche {
    enum Genre { CARACTERE, SEQUENCE, META, REDESSINER } genre = CARACTERE;
    wchar_t c = 0;                  // the character; for META, the one after ESC
    std::wstring_view sequence;     // for SEQUENCE, while no other is read
  };

  static const char* invite(EditLine* el) { return de(el).invite_.c_str(); }

  static Libedit& de(EditLine* el) {
    void* moi = nullptr;
    el_get(el, EL_CLIENTDATA, &moi);
    return *static_cast<Libedit*>(moi);
  }

  static int lis_caractere(EditLine* el, wchar_t* c) {
    Libedit& moi = de(el);
    if (!moi.mode_retenu_) {
      retiens_mode_en_vigueur();  // the editor has set its mode by now
      moi.mode_retenu_ = true;
    }
    const int r = moi.touche(el, c);
    if (r != 1) *c = L'\0';
    return r;
  }

  // What the editor reads: the keys as typed, but
  //  - an escape sequence whole, and only when it is bound (liees_); any
  //    other is dropped, and so is Ctrl-V with a sequence after it;
  //  - nothing that would go into a line already at its limit, which is
  //    then read in blocks and dropped up to the key that ends it;
  //  - REDESSINE after a resize between keys, or after a key that made the
  //    line longer than its limit (a yank, a count), cut back to it.
  // 1, 0 at end of input, -1 on an error.
  int touche(EditLine* el, wchar_t* c) {
    if (rendu_ < a_rendre_.size()) {
      *c = a_rendre_[rendu_++];
      return 1;
    }
    mesure(el);
    if (octets_ > limite_) {
      coupe(el);
      return demande_redessin(c);
    }
    for (;;) {
      if (redessin_du_) return demande_redessin(c);
      Touche t;
      int r = lis_touche(el, t, true);
      if (r != 1) return r;
      if (t.genre == Touche::REDESSINER) return demande_redessin(c);
      if (t.genre == Touche::SEQUENCE) {
        if (std::find(liees_.begin(), liees_.end(), t.sequence) == liees_.end()) continue;
        return rends(c, t.sequence);
      }
      if (t.genre == Touche::META) {  // Alt with a key: the editor's
        const wchar_t meta[2] = {ESC, t.c};
        return rends(c, std::wstring_view(meta, 2));
      }
      if (t.c == citations_[0] || t.c == citations_[1]) {
        Touche u;
        r = lis_touche(el, u, false);
        if (r != 1) return r;
        if (u.genre == Touche::SEQUENCE) continue;
        // A lone ESC goes in as typed; what came after it is a key of its
        // own.
        if (u.genre == Touche::META) relis(u.c);
        const wchar_t cite[2] = {t.c, u.genre == Touche::META ? ESC : u.c};
        if (!a_la_place(cite[1])) {
          en_bloc_ = true;
          continue;
        }
        return rends(c, std::wstring_view(cite, 2));
      }
      if (inseree(t.c)) {
        if (!a_la_place(t.c)) {
          en_bloc_ = true;
          continue;
        }
        const size_t octets = octets_ + octets_de(t.c);
        rends(c, std::wstring_view(&t.c, 1));
        insertion_ = {true, longueur_ + 1, curseur_ + 1, t.c, octets};
        return 1;
      }
      return rends(c, std::wstring_view(&t.c, 1));
    }
  }

  // The next key; without entre_touches (inside a key), never REDESSINER.
  int lis_touche(EditLine* el, Touche& t, bool entre_touches) {
    for (;;) {
      wchar_t c = 0;
      const int r = caractere(el, &c, entre_touches && !echappements_.en_cours());
      if (r == REDIMENSIONNEE) {
        t.genre = Touche::REDESSINER;
        return 1;
      }
      if (r != 1) {
        echappements_.abandonne();
        return r;
      }
      if (c >= 0x80 && c <= 0x9f) continue;  // C1 controls: no key sends them
      Echappements::Issue i = echappements_.avance(c);
      if (i == Echappements::ROMPUE) i = echappements_.avance(c);
      switch (i) {
        case Echappements::DEDANS:
          continue;
        case Echappements::ENTIERE:
          t.genre = Touche::SEQUENCE;
          t.sequence = echappements_.sequence();
          return 1;
        case Echappements::SEUL:
          // An ESC right before another one is dropped: the editor would
          // take the second as Alt with ESC, and what follows as text.
          if (c == ESC) {
            echappements_.avance(c);
            continue;
          }
          t.genre = Touche::META;
          t.c = c;
          return 1;
        case Echappements::TEXTE:
        case Echappements::ROMPUE:
          break;
      }
      t.genre = Touche::CARACTERE;
      t.c = c;
      return 1;
    }
  }

  // One character, decoded as the editor's own read function does (a byte
  // that starts no character of the locale is dropped); 1, 0 at end of
  // input, -1 on an error, REDIMENSIONNEE. While it waits: after fg, the
  // prompt and the line drawn again on the line where the cursor is (the
  // shell has written its own lines); after a resize, the editor told the
  // new width, and between keys REDIMENSIONNEE, for the line to be drawn
  // again from where the editor knows the cursor to be. The terminal is
  // read one byte at a time, so that what follows the line stays there for
  // the key wait; in blocks in en_bloc_.
  int caractere(EditLine* el, wchar_t* c, bool entre_touches) {
    if (relu_) {
      relu_ = false;
      *c = a_relire_;
      return 1;
    }
    char octets[MB_LEN_MAX];
    size_t n = 0;
    for (;;) {
      if (avance_lu_ == avance_.size()) {
        avance_.clear();
        avance_lu_ = 0;
        const int vu = attends_entree();
        if (vu & (REPRISE | REDIMENSION)) el_resize(el);
        if (vu & REPRISE) {
          const char debut = '\r';
          (void)!::write(STDOUT_FILENO, &debut, 1);
          el_set(el, EL_REFRESH);
        } else if (vu & REDIMENSION) {
          // Only between keys: a key already typed redraws the line itself.
          if (entre_touches && n == 0 && !entree_en_attente()) return REDIMENSIONNEE;
          redessin_du_ = true;
        }
        if (vu != 0) continue;
        char bloc[4096];
        const ssize_t r = ::read(STDIN_FILENO, bloc, en_bloc_ ? sizeof bloc : 1);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return r == 0 ? 0 : -1;
        avance_.assign(bloc, static_cast<size_t>(r));
      }
      octets[n++] = avance_[avance_lu_++];
      if (n == 1 && static_cast<unsigned char>(octets[0]) < 0x80) {
        *c = static_cast<unsigned char>(octets[0]);
        return 1;
      }
      for (;;) {
        std::mbstate_t etat{};
        const size_t k = std::mbrtowc(c, octets, n, &etat);
        if (k == static_cast<size_t>(-2)) {  // more bytes to come
          if (n < MB_LEN_MAX) break;
          errno = EILSEQ;
          return -1;
        }
        if (k != static_cast<size_t>(-1)) return 1;
        if (n == 1) {  // no character starts with it
          n = 0;
          break;
        }
        octets[0] = octets[n - 1];  // the last byte may start one
        n = 1;
        if (static_cast<unsigned char>(octets[0]) < 0x80) {
          *c = static_cast<unsigned char>(octets[0]);
          return 1;
        }
      }
    }
  }

  static bool entree_en_attente() {
    struct pollfd p = {STDIN_FILENO, POLLIN, 0};
    return poll(&p, 1, 0) == 1;
  }

  // Hands the editor these characters, the first at once.
  int rends(wchar_t* c, std::wstring_view touche) {
    a_rendre_.assign(touche.begin(), touche.end());
    rendu_ = 1;
    *c = a_rendre_[0];
    mesuree_ = false;
    insertion_.attendue = false;
    en_bloc_ = false;
    redessin_du_ = false;
    return 1;
  }
  int demande_redessin(wchar_t* c) { return rends(c, std::wstring_view(&REDESSINE, 1)); }
  void relis(wchar_t c) {
    relu_ = true;
    a_relire_ = c;
  }

  // The line's bytes, counted again only when a key may have changed them
  // otherwise than by the one character it inserted.
  void mesure(EditLine* el) {
    if (mesuree_) return;
    const LineInfoW* l = el_wline(el);
    longueur_ = static_cast<size_t>(l->lastchar - l->buffer);
    curseur_ = static_cast<size_t>(l->cursor - l->buffer);
    if (insertion_.attendue && longueur_ == insertion_.longueur &&
        curseur_ == insertion_.curseur && curseur_ > 0 && l->cursor[-1] == insertion_.c) {
      octets_ = insertion_.octets;
    } else {
      octets_ = 0;
      for (const wchar_t* p = l->buffer; p < l->lastchar; ++p) octets_ += octets_de(*p);
    }
    insertion_.attendue = false;
    mesuree_ = true;
  }

  bool a_la_place(wchar_t c) const { return octets_ + octets_de(c) <= limite_; }

  // The line's last characters dropped, down to limite_ bytes; the cursor
  // stays where it was, or at the new end.
  void coupe(EditLine* el) {
    const LineInfoW* l = el_wline(el);
    size_t garde = 0, octets = 0;
    while (l->buffer + garde < l->lastchar) {
      const size_t k = octets_de(l->buffer[garde]);
      if (octets + k > limite_) break;
      octets += k;
      ++garde;
    }
    const int fin = static_cast<int>(longueur_), reste = static_cast<int>(garde);
    el_cursor(el, fin - static_cast<int>(curseur_));
    el_deletestr(el, fin - reste);
    el_cursor(el, std::min(static_cast<int>(curseur_), reste) - reste);
    mesuree_ = false;
    mesure(el);
  }

  // The whole line drawn again, from the cursor's place as the editor
  // knows it, at the width el_resize gave it.
  static unsigned char redessine(EditLine*, int) { return CC_REFRESH; }

  // On an empty line, the end of input; else deletes the character under
  // the cursor, if any.
  static unsigned char fin_ou_efface(EditLine* el, int) {
    const LineInfo* l = el_line(el);
    if (l->buffer == l->lastchar) return CC_EOF;
    if (l->cursor == l->lastchar) return CC_NORM;
    el_cursor(el, 1);
    el_deletestr(el, 1);
    return CC_REFRESH;
  }

  struct Ferme {
    void operator()(FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<FILE, Ferme> silence_;
  EditLine* el_ = nullptr;
  History* historique_ = nullptr;
  std::string invite_;
  bool mode_retenu_ = false;  // retiens_mode_en_vigueur done for this line

  std::vector<std::wstring> liees_;  // the escape sequences bound to a key
  wchar_t citations_[2] = {};        // the keys of the quoted insert
  Echappements echappements_;
  // Bytes read and not yet decoded.
  std::string avance_;
  size_t avance_lu_ = 0;
  // A character to read again, and what is left to hand the editor of a
  // key of several characters.
  bool relu_ = false;
  wchar_t a_relire_ = 0;
  std::wstring a_rendre_;
  size_t rendu_ = 0;
  bool en_bloc_ = false;      // the line is full: read in blocks
  bool redessin_du_ = false;  // a resize inside a key, which may be dropped

  // The line's length in bytes, as last measured, in characters and the
  // cursor's place; what one inserted character should make of them.
  size_t limite_ = LIGNE_MAX;
  bool mesuree_ = false;
  size_t octets_ = 0, longueur_ = 0, curseur_ = 0;
  struct {
    bool attendue = false;
    size_t longueur = 0, curseur = 0;
    wchar_t c = 0;
    size_t octets = 0;
  } insertion_;
};

}  // namespace

std::unique_ptr<EditeurLigne> ouvre_editeur() {
  auto e = std::make_unique<Libedit>();
  if (!e->pret()) return nullptr;
  return e;
}
