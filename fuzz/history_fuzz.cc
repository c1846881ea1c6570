// Arbitrary bytes as what the history reads back: a manifest, a
// generation's name, the six files of a set; and as the texts of a
// search. Each is accepted or refused, never read past its end.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "base/utf8.h"
#include "outputs/search.h"
#include "model/table_description.h"
#include "model/table_memory.h"
#include "store/history.h"

namespace {

void verifie(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view octets(reinterpret_cast<const char*>(data), size);

  Manifeste m{};
  std::memcpy(&m, data, std::min(size, sizeof m));
  if (manifeste_valide(m))
    for (int32_t n : m.comptes) verifie(compte_valide(n));

  const std::string_view nom = octets.substr(0, std::min<size_t>(size, 40));
  if (nom_de_generation(nom)) verifie(nom.size() >= 19);

  // The six files: the first six bytes give their lengths in the rest, in
  // 64-byte steps, so that a set of the right sizes comes up now and then.
  JeuBrut jeu;
  size_t lu = std::min<size_t>(size, NB_FICHIERS);
  for (int i = 0; i < NB_FICHIERS; ++i) {
    const size_t voulu = i < static_cast<int>(size) ? size_t{data[i]} * 64 : 0;
    const size_t n = std::min(voulu, size - lu);
    jeu.octets[i].assign(octets.substr(lu, n));
    lu += n;
  }
  int32_t comptes[NB_TABLES];
  if (comptes_du_jeu(jeu, comptes))
    for (int32_t n : comptes) verifie(compte_valide(n));
  auto t = std::make_unique<Tables>();
  if (tables_du_jeu(jeu, *t))
    for (const int32_t* n : comptes_de(*t)) verifie(compte_valide(*n));

  const std::string replie_ = replie(octets);
  if (utf8_valide(octets)) verifie(utf8_valide(replie_));
  verifie(trouve(mots_cherches(octets), {replie_}));
  return 0;
}
