/*
 * Puts into words what the store reports: a stop on a file error, an interrupted save completed
 * later, or a previous data set that could not be kept. The error number and addresses of a stop
 * go to the normal output, while the explanations go through con.erreur. Small helpers build the
 * sentences, and an empty sentence means there is nothing to add.
 */
#include "shell/stop_display.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include "store/save_names.h"

namespace {

void hexa(Console& con, uint32_t v) {
  // Eight digits and the terminating zero. Short values are padded: 255 is written 000000FF.
  char chiffres[9];
  std::snprintf(chiffres, sizeof chiffres, "%08X", static_cast<unsigned>(v));
  con.ecris(chiffres);
}

// The line that names a path in the way.
std::string ligne_obstacle(const std::string& chemin) {
  return "billetterie : " + chemin +
         " n est pas un fichier ordinaire et barre le chemin des donnees ; deplacez-le ou "
         "supprimez-le.";
}

// The line for what the stop left, if it says anything.
std::string ligne_reste(const ArretFichier& arret) {
  const std::string& dossier = arret.dossier;
  switch (arret.reste) {
    case Reste::RIEN_A_DIRE:
      return "";
    case Reste::RIEN_ECRIT_SANS_DOSSIER:
      return "billetterie : enregistrement annule, le dossier des donnees " + dossier +
             " n existe pas ; rien n a ete ecrit.";
    case Reste::RIEN_ECRIT_VERROU:
      return "billetterie : enregistrement annule, une autre instance de billetterie ou de "
             "billetterie-donnees enregistre ou lit ces donnees en ce moment ; rien n a ete "
             "ecrit.";
    case Reste::ANNULE:
      return "billetterie : enregistrement annule, les fichiers de donnees sont restes tels qu "
             "ils etaient.";
    case Reste::INACHEVE:
      return "billetterie : enregistrement valide mais inacheve, il sera termine a la prochaine "
             "ouverture des donnees.";
    case Reste::RIEN_TOUCHE_JOURNAL_ABIME:
      return "billetterie : " + dossier + arret.nom +
             " est illisible ou abime ; rien n a ete touche.";
    case Reste::RIEN_TOUCHE_DISCORDANT:
      return "billetterie : " + dossier + arret.nom + " ne correspond pas au journal " + dossier +
             nom_journal() + " ; rien n a ete touche.";
  }
  // Reached only if arret.reste holds none of the listed values; it then says nothing, like
  // RIEN_A_DIRE.
  return "";
}

}  // namespace

void affichearret(Console& con, const ArretFichier& arret) {
  con.ecris("Runtime error ");
  con.ecrisnombre(arret.code);
  con.ecris(" at 0x");
  hexa(con, adresse(arret.ou));
  con.finligne();
  con.ecris("  0x");
  // Clears the low 12 bits, rounding the address down to a multiple of 4096: 00401A2C becomes
  // 00401000.
  hexa(con, adresse(arret.ou) & 0xFFFFF000u);
  con.finligne();
  con.finligne();
  // The path in the way is named first and independently of the second line, so a stop may print
  // both, either or neither.
  if (arret.obstacle) con.erreur(ligne_obstacle(arret.dossier + arret.nom));
  if (const std::string ligne = ligne_reste(arret); !ligne.empty()) con.erreur(ligne);
}

void afficheannonce(Console& con, Annonce e) {
  switch (e) {
    case Annonce::ENREGISTREMENT_TERMINE:
      con.erreur("billetterie : un enregistrement interrompu a ete termine.");
      return;
  }
}

std::string raison_historique(int err) {
  // Error numbers that call for the same explanation share a text, such as a full disk and an
  // exhausted quota. Others keep their number in the message so that they can still be identified.
  switch (err) {
    case ENOSPC:
    case EDQUOT:
      return "disque plein";
    case EIO:
      return "erreur d entree-sortie du disque";
    case EROFS:
      return "systeme de fichiers en lecture seule";
    case EACCES:
    case EPERM:
      return "acces refuse";
    case ENOTDIR:
    case ELOOP:
      return "historique n est pas un dossier";
    case EFBIG:
      return "fichier de donnees plus grand qu une table pleine";
    case EINVAL:
      return "fichier de donnees qui n est pas un fichier ordinaire";
    default:
      return "echec du systeme, errno " + std::to_string(err);
  }
}

void afficheconservation(Console& con, const Conservation& c) {
  // The other outcomes are silent. This one is a warning rather than a failure: the new data was
  // saved, and only the copy of the previous set is lacking.
  if (c.issue != Conservation::NON_GARDEE) return;
  con.erreur("billetterie : enregistrement fait, mais l ensemble precedent n a pas ete garde dans "
             "l historique (" + raison_historique(c.err) + ").");
}
