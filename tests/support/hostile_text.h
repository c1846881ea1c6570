// A name that would take over a terminal or a document if it were shown as
// it is: an escape sequence that sets the title and one that makes the
// terminal answer, a C1 CSI, a right-to-left override that would show
// "exe.pdf" as "fdp.exe" and an isolate left open, a line separator, a pile
// of combining marks. Valid UTF-8, so that the companion reads it as it
// is; and what every output shows of it.
#pragma once

#include <string>

inline const std::string NOM_HOSTILE =
    "CE\x1b]0;pris\x07\x1b[6n \xc2\x9b" "31m \xe2\x80\xae" "exe.pdf\xe2\x81\xa6 l\xe2\x80\xa8"
    "e\xcc\x81\xcc\x81\xcc\x81\xcc\x81\xcc\x81\xcc\x81\xcc\x81\xcc\x81";

inline const std::string NOM_HOSTILE_INERTE =
    "CE^[]0;pris^G^[[6n M-^[31m <U+202E>exe.pdf<U+2066> l<U+2028>"
    "e\xcc\x81\xcc\x81\xcc\x81\xcc\x81";
