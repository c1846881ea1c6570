// Arbitrary bytes as console input to the number conversion and the four
// readers: each must return only what its kind allows, or end with the input.
#include <cstdlib>

#include "support/scripted_console.h"
#include "lines.h"
#include "dialogue/conversion.h"
#include "dialogue/readers.h"

namespace {

void verifie(bool condition) {
  if (!condition) std::abort();
}

// The conversion once more, the slow way, to compare against.
std::optional<int32_t> reference(std::string_view s) {
  // Only leading blanks are skipped; a trailing one fails the digit test below.
  size_t i = s.find_first_not_of(" \t");
  if (i == std::string_view::npos) return std::nullopt;
  bool moins = false;
  // The sign comes before the base mark: "-$10" is -16, while "$-10" is refused.
  if (s[i] == '+' || s[i] == '-') moins = s[i++] == '-';
  int base = 10;
  if (i < s.size() && (s[i] == '$' || s[i] == '%')) base = s[i++] == '$' ? 16 : 2;
  // A sign or base mark with no digit after it is not a number.
  if (i == s.size()) return std::nullopt;
  __int128 v = 0;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    // 99 is above every base, so the test below refuses any other character, as it does an 'a' in
    // base 10.
    int d = (c >= '0' && c <= '9') ? c - '0'
            : (c >= 'a' && c <= 'f') ? c - 'a' + 10
            : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : 99;
    if (d >= base) return std::nullopt;
    v = v * base + d;
    // Stops long inputs before the 128-bit value can overflow; past 2^40 neither range below could
    // accept it.
    if (v > (static_cast<__int128>(1) << 40)) return std::nullopt;
  }
  // The sign is applied before the range test, so -2147483648 passes and 2147483648 does not.
  if (base == 10) {
    const __int128 signe = moins ? -v : v;
    if (signe < INT32_MIN || signe > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(signe);
  }
  // Hexadecimal and binary give a 32-bit pattern, not a magnitude: "$FFFFFFFF" is -1 and
  // "-$FFFFFFFF" is 1. The negation is done unsigned, where wrapping is defined.
  if (v > 0xFFFFFFFFu) return std::nullopt;
  uint32_t motif = static_cast<uint32_t>(v);
  if (moins) motif = 0u - motif;
  return static_cast<int32_t>(motif);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> lignes = lignes_de(data, size);
  for (const std::string& l : lignes) verifie(convertis(l) == reference(l));

  // Indexed by the value of Plage, so the order here must follow the enumerators'.
  const int32_t plafond[] = {INT32_MAX, 31, 12, 99};
  for (Plage plage : {Plage::POSITIF, Plage::JOUR, Plage::MOIS, Plage::ANNEE}) {
    ScriptedConsole con(lignes);
    try {
      // Left only by the exception, so a reader that kept asking without consuming lines would
      // hang here.
      for (;;) {
        const int32_t n = lirenombre(con, plage);
        verifie(n >= 0 && n <= plafond[static_cast<int>(plage)]);
      }
    } catch (const FinDeSaisie&) {
    }
  }
  {
    ScriptedConsole con(lignes);
    try {
      for (;;) {
        const char c = lirechoix(con);
        verifie(c == 'a' || c == 'b' || c == 'c');
      }
    } catch (const FinDeSaisie&) {
    }
  }
  {
    ScriptedConsole con(lignes);
    try {
      for (;;) {
        const std::string s = lirechamp(con);
        verifie(!s.empty() && s.size() <= LIGNE_MAX);
      }
    } catch (const FinDeSaisie&) {
    }
  }
  {
    ScriptedConsole con(lignes);
    try {
      // The price itself is not checked, only that reading ends with the input.
      for (;;) lireprix(con);
    } catch (const FinDeSaisie&) {
    }
    // The end may be signalled only once every line has been taken.
    verifie(con.lignes_restantes() == 0);
  }
  return 0;
}
