/*
 * Turns a failure into the one exception type EchecDonnees, a code with a one-line message. The
 * overload for ArretFichier picks the words, usually through cause, then calls the overload for
 * strings, which alone builds and throws the exception.
 */
#include "dataset/failure.h"

#include "base/inert_text.h"
#include "model/records.h"

void echoue(int code, const std::string& objet, const std::string& detail) {
  // A path or a generation's name, as the operator gave it or as it is on
  // the disk: inert, as on a terminal.
  throw EchecDonnees{code,
                     inerte(objet, INERTE_TERMINAL) + " : " + inerte(detail, INERTE_TERMINAL)};
}

// The phrases have no capital or full stop because callers set them inside longer messages. A code
// without a case of its own still gets a text.
std::string cause(int code) {
  switch (code) {
    case CODE_ABSENT: return "fichier absent";
    case CODE_DOSSIER: return "dossier absent";
    case CODE_ACCES: return "acces refuse";
    case CODE_COURT: return "fichier trop court";
    case CODE_COMPTE: return "compte hors de 0 a " + std::to_string(CAPACITE);
    case CODE_PAS_FICHIER: return "pas un fichier ordinaire";
    case CODE_DISQUE_PLEIN: return "plus de place sur le disque";
    case CODE_TROP_GRAND: return "taille limite de fichier atteinte";
    case CODE_PROTEGE: return "systeme de fichiers en lecture seule";
    case CODE_MATERIEL: return "erreur d entree-sortie du disque";
    case CODE_JOURNAL: return "journal d enregistrement illisible ou abime";
    case CODE_DISCORDANT: return "ne correspond pas au journal d enregistrement";
    default: return "echec du systeme";
  }
}

// CODE_ACCES at the lock step means that another instance holds the data, not that rights are
// missing. Only the words differ; the code stays the same.
void echoue(const ArretFichier& arret, const std::string& objet) {
  if (arret.code == CODE_ACCES && etape(arret) == Etape::VERROU)
    echoue(arret.code, objet, "donnees verrouillees par une autre instance");
  echoue(arret.code, objet, cause(arret.code));
}
