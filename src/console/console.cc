#include "console/console.h"

#include <charconv>

void Console::ecrisnombre(int32_t n) {
  char chiffres[16];
  auto [fin, ec] = std::to_chars(chiffres, chiffres + sizeof chiffres, n);
  (void)ec;
  ecris(std::string_view(chiffres, static_cast<size_t>(fin - chiffres)));
}
