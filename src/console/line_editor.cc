// The line editor of libedit, set up so that it writes nothing but the
// prompt and the line being edited: no signal handling of its own (the
// console's handlers restore the terminal), no start-up file read, no
// message of its own. It reads through a function of ours, which draws the
// line again after fg and after a window resize.
#include "console/line_editor.h"

#include <histedit.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <cwchar>

#include "console/terminal_mode.h"

namespace {

// What the read function hands the editor after a window resize, bound to
// a redraw: U+0091, a C1 control "for private use", which no key sends.
const wchar_t REDESSINE = L'\x91';

class Libedit final : public EditeurLigne {
 public:
  Libedit() {
    // The editor decodes the bytes it reads with the locale's character
    // set; the plain C locale knows no letter beyond ASCII.
    const char* ctype = std::setlocale(LC_CTYPE, "");
    if (ctype == nullptr || std::strcmp(ctype, "C") == 0 || std::strcmp(ctype, "POSIX") == 0)
      std::setlocale(LC_CTYPE, "C.UTF-8");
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
    el_wset(el_, EL_GETCFN, &Libedit::lis_caractere);
  }
  ~Libedit() override {
    if (el_ != nullptr) el_end(el_);
    if (historique_ != nullptr) history_end(historique_);
  }
  Libedit(const Libedit&) = delete;
  Libedit& operator=(const Libedit&) = delete;

  bool pret() const { return el_ != nullptr && historique_ != nullptr; }

  bool lis(std::string& ligne, const std::string& invite) override {
    invite_ = invite_marquee(invite);
    debut_lecture();
    mode_retenu_ = false;
    el_resize(el_);  // the window may have changed since the last line
    int n = 0;
    const char* lu = el_gets(el_, &n);
    if (lu == nullptr || n <= 0) return false;
    ligne.assign(lu, static_cast<size_t>(n));
    if (!ligne.empty() && ligne.back() == '\n') ligne.pop_back();
    if (!ligne.empty()) {
      HistEvent ev;
      history(historique_, &ev, H_ENTER, ligne.c_str());
    }
    return true;
  }

 private:
  static const char* invite(EditLine* el) {
    void* moi = nullptr;
    el_get(el, EL_CLIENTDATA, &moi);
    return static_cast<Libedit*>(moi)->invite_.c_str();
  }

  static Libedit& de(EditLine* el) {
    void* moi = nullptr;
    el_get(el, EL_CLIENTDATA, &moi);
    return *static_cast<Libedit*>(moi);
  }

  // One character, decoded as the editor's own read function does (a byte
  // that starts no character of the locale is dropped); 0 at end of input,
  // -1 on an error. While it waits: after fg, the prompt and the line drawn
  // again on the line where the cursor is (the shell has written its own
  // lines); after a resize, the editor told the new width and the line
  // drawn again from where the editor knows the cursor to be.
  static int lis_caractere(EditLine* el, wchar_t* c) {
    Libedit& moi = de(el);
    if (!moi.mode_retenu_) {
      retiens_mode_en_vigueur();  // the editor has set its mode by now
      moi.mode_retenu_ = true;
    }
    char octets[MB_LEN_MAX];
    size_t n = 0;
    for (;;) {
      const int vu = attends_entree();
      if (vu & (REPRISE | REDIMENSION)) el_resize(el);
      if (vu & REPRISE) {
        const char debut = '\r';
        (void)!::write(STDOUT_FILENO, &debut, 1);
        el_set(el, EL_REFRESH);
      } else if ((vu & REDIMENSION) && n == 0 && !entree_en_attente()) {
        // Only between keys: a key already typed redraws the line itself.
        *c = REDESSINE;
        return 1;
      }
      if (vu != 0) continue;
      const ssize_t r = ::read(STDIN_FILENO, octets + n, 1);
      if (r < 0 && errno == EINTR) continue;
      if (r <= 0) {
        *c = L'\0';
        return r == 0 ? 0 : -1;
      }
      ++n;
      for (;;) {
        std::mbstate_t etat{};
        const size_t k = std::mbrtowc(c, octets, n, &etat);
        if (k == static_cast<size_t>(-2)) {  // more bytes to come
          if (n < MB_LEN_MAX) break;
          errno = EILSEQ;
          *c = L'\0';
          return -1;
        }
        if (k != static_cast<size_t>(-1)) return 1;
        if (n == 1) {  // no character starts with it
          n = 0;
          break;
        }
        octets[0] = octets[n - 1];  // the last byte may start one
        n = 1;
      }
    }
  }

  static bool entree_en_attente() {
    struct pollfd p = {STDIN_FILENO, POLLIN, 0};
    return poll(&p, 1, 0) == 1;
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
};

}  // namespace

std::unique_ptr<EditeurLigne> ouvre_editeur() {
  auto e = std::make_unique<Libedit>();
  if (!e->pret()) return nullptr;
  return e;
}
