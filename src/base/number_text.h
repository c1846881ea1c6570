// Numbers as the programs write them: on a fixed number of digits, with
// their thousands apart, as an amount in euros.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The spaces that keep a number on one line, in UTF-8: the no-break space
// (U+00A0) and the narrow no-break space (U+202F).
inline constexpr std::string_view INSECABLE = "\xC2\xA0";
inline constexpr std::string_view INSECABLE_FINE = "\xE2\x80\xAF";

// 0 to 9 on two digits ("07"); any other number as it is ("12", "-3").
std::string deux_chiffres(int64_t n);
// 0 to 999 on four digits ("0042"); any other number as it is.
std::string quatre_chiffres(int64_t n);

// A number written in decimal (digits, a '-' before them or not) with its
// digits in groups of three from the right, separateur between the groups:
// "-12500" gives "-12 500".
std::string par_milliers(std::string_view nombre, std::string_view separateur);
std::string par_milliers(int64_t n, std::string_view separateur);

// An amount in euros: its digits grouped as par_milliers does, then a
// no-break space and the euro sign ("12 500 €").
std::string en_euros(std::string_view nombre, std::string_view separateur);
std::string en_euros(int64_t n, std::string_view separateur);
