// Arbitrary bytes as an issuer file: it is read or refused at a line of
// its own, and what it gives is UTF-8 that the documents can draw.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/utf8.h"
#include "documents/issuer.h"

namespace {

void verifie(bool condition) {
  if (!condition) std::abort();
}

int lignes(std::string_view t) {
  int n = 1;
  for (char c : t) n += c == '\n';
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const VersUtf8 cp850("cp850");
  const std::string_view texte(reinterpret_cast<const char*>(data), size);
  try {
    const Emetteur e = lis_emetteur(texte, cp850);
    for (const std::string* s : {&e.nom, &e.identifiant, &e.tva, &e.conditions, &e.retard})
      verifie(utf8_valide(*s));
    for (const std::string& s : e.adresse) verifie(utf8_valide(s));
    for (const std::string& s : e.mentions) verifie(utf8_valide(s));
    if (e.siecle) verifie(*e.siecle >= 0 && *e.siecle <= 99);
    for (int64_t annee : {int64_t{-1}, int64_t{0}, int64_t{30}, int64_t{99}, int64_t{100},
                          int64_t{INT32_MIN} - 1, int64_t{INT32_MAX}})
      verifie(!annee_ecrite(annee, e.siecle).empty());
  } catch (const ErreurEmetteur& err) {
    verifie(err.ligne >= 1 && err.ligne <= lignes(texte));
    verifie(!err.message.empty());
  }
  return 0;
}
