// The character set the terminal's bytes are decoded in, taken once by the
// program's entry point before the console opens.
#pragma once

// Sets LC_CTYPE from the environment, or to C.UTF-8 when that leaves the
// plain C locale, which knows no letter beyond ASCII. Nothing else of the
// locale changes.
void prends_jeu_de_caracteres();
