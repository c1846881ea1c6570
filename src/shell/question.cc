#include "shell/question.h"

#include <string>

Accord demande(Console& con, std::string_view question) {
  std::string reponse;
  for (;;) {
    con.ligne(question);
    if (!con.lisligne(reponse)) return Accord::FIN;
    if (reponse == "o") return Accord::OUI;
    if (reponse == "n") return Accord::NON;
  }
}
