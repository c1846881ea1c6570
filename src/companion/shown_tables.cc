/*
 * Chooses between two sources for the tables to show, the data files or a running session's rescue
 * copy, and reports on err when a session or the option makes the choice worth telling. The copies
 * are looked up first, since both the choice and the message depend on them.
 */
#include "companion/shown_tables.h"

#include <cstdlib>
#include <vector>

#include "dataset/read_set.h"
#include "store/rescue_copy.h"
#include "store/save_and_load.h"

namespace {

constexpr const char* EN_COURS =
    "billetterie-donnees : une session de billetterie en cours a des saisies non enregistrees, "
    "elles ne sont pas encore dans les fichiers (--avec-non-enregistre les montre)\n";
constexpr const char* DE_LA_SESSION =
    "billetterie-donnees : lu dans la copie de secours de la session en cours, saisies non "
    "enregistrees comprises\n";
constexpr const char* SANS_SESSION =
    "billetterie-donnees : aucune session en cours n a de saisies non enregistrees, les "
    "fichiers sont lus\n";

}  // namespace

std::unique_ptr<Tables> tables_montrees(const std::string& dossier, bool avec_non_enregistre,
                                        std::ostream& err) {
  const Fichiers f = fichiers_dans(dossier);
  const std::vector<CopieTrouvee> copies =
      copies_en_cours(dossier_secours(std::getenv("XDG_STATE_HOME"), std::getenv("HOME")),
                      nom_secours(chemin_absolu(f.dossier)));
  if (avec_non_enregistre && !copies.empty()) {
    auto t = std::make_unique<Tables>();
    charge_copie(copies.front(), *t);
    // Written after the load, so a load that throws leaves no line claiming the copy was read.
    err << DE_LA_SESSION;
    return t;
  }
  JeuLu j = lisjeu(f);
  exige_lisible(j);
  if (!copies.empty()) err << EN_COURS;
  else if (avec_non_enregistre) err << SANS_SESSION;
  // The move must be written out: return does not move a member of a local by itself, and a
  // unique_ptr cannot be copied.
  return std::move(j.t);
}

