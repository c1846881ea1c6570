// Texts into UTF-8: the data files may hold texts typed on a console in
// another code page, such as cp850 on a French Windows console.
#pragma once

#include <iconv.h>

#include <string>
#include <string_view>

// True when iconv knows how to convert from encodage into UTF-8.
bool encodage_connu(const std::string& encodage);

// A conversion from one character set into UTF-8, which owns its iconv
// handle. A byte that the character set does not define becomes U+FFFD.
class VersUtf8 {
 public:
  // encodage must be known (encodage_connu).
  explicit VersUtf8(const std::string& encodage);
  ~VersUtf8();
  VersUtf8(const VersUtf8&) = delete;
  VersUtf8& operator=(const VersUtf8&) = delete;

  std::string convertis(std::string_view texte) const;

 private:
  iconv_t cd_;
};
