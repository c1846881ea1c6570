#include "dataset/encoding.h"

#include <cerrno>

namespace {

const iconv_t AUCUN = reinterpret_cast<iconv_t>(-1);
const char REMPLACEMENT[] = "\xEF\xBF\xBD";  // U+FFFD

}  // namespace

bool encodage_connu(const std::string& encodage) {
  const iconv_t cd = iconv_open("UTF-8", encodage.c_str());
  if (cd == AUCUN) return false;
  iconv_close(cd);
  return true;
}

VersUtf8::VersUtf8(const std::string& encodage) : cd_(iconv_open("UTF-8", encodage.c_str())) {}

VersUtf8::~VersUtf8() {
  if (cd_ != AUCUN) iconv_close(cd_);
}

std::string VersUtf8::convertis(std::string_view texte) const {
  std::string r;
  if (cd_ == AUCUN) return r;
  iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
  char* entree = const_cast<char*>(texte.data());
  size_t reste = texte.size();
  char tampon[1024];
  while (reste > 0) {
    char* vers = tampon;
    size_t place = sizeof tampon;
    const size_t n = iconv(cd_, &entree, &reste, &vers, &place);
    r.append(tampon, static_cast<size_t>(vers - tampon));
    if (n != static_cast<size_t>(-1) || errno == E2BIG) continue;
    // EILSEQ, or EINVAL for a sequence cut short by the end of the text:
    // one byte replaced, and on.
    r += REMPLACEMENT;
    ++entree;
    --reste;
  }
  char* vers = tampon;
  size_t place = sizeof tampon;
  iconv(cd_, nullptr, nullptr, &vers, &place);
  r.append(tampon, static_cast<size_t>(vers - tampon));
  return r;
}
