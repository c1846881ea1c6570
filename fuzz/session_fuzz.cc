// Arbitrary bytes as the whole input of a session, run through the main
// loop with a scripted console over a small saved data set.
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <memory>

#include "lines.h"
#include "shell/main_loop.h"
#include "store/save_and_load.h"
#include "store/file_error.h"
#include "support/piped_session.h"
#include "support/records_builder.h"
#include "support/scripted_console.h"
#include "temp_dir.h"

namespace {

void verifie(bool condition) {
  if (!condition) std::abort();
}

std::unique_ptr<Tables> jeu_de_depart() {
  auto t = tables_vides();
  spectacle& s = ajoute(*t, unspectacle("Tosca", {10, 6, 30}, {50, 30, 10}, {5, 0, 10}, "Opera"));
  s.restec = 8;
  ajoute(*t, unesortie("Giverny", {12, 8, 5}, "Eure"));
  ajoute(*t, uncomite("CE Alpha", {0, 1}, "1 rue Haute", "Lyon", 69000));
  ajoute(*t, unecommande(GENRE_SPECTACLE, 0, 0, 2, {1, 2, 30}, 'c'));
  ajoute(*t, unecommande(GENRE_SORTIE, 0, 0, 1, {3, 2, 30}, 'b'));
  ajoute(*t, unefacture(0, 28, 3, 30));
  return t;
}

// What a session may end with: choice 0 or the input ending at the menu or
// a pause, the input ending inside a dialogue, and each code of the
// file-error stop.
bool statut_prevu(int statut) {
  static const int prevus[] = {0,
                               STATUT_FIN_DE_SAISIE,
                               CODE_ABSENT,
                               CODE_DOSSIER,
                               CODE_ACCES,
                               CODE_COURT,
                               CODE_COMPTE,
                               CODE_PAS_FICHIER,
                               CODE_DISQUE_PLEIN,
                               CODE_TROP_GRAND,
                               CODE_PROTEGE,
                               CODE_MATERIEL,
                               CODE_SYSTEME,
                               CODE_JOURNAL,
                               CODE_DISCORDANT};
  return std::find(std::begin(prevus), std::end(prevus), statut) != std::end(prevus);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::unique_ptr<Tables> depart = jeu_de_depart();
  const std::string& dossier = dossier_fuzz();
  const Fichiers f = fichiers_dans(dossier);
  vide_dossier(dossier);
  enregistrer(*depart, f);

  auto t = std::make_unique<Tables>();
  ScriptedConsole con(lignes_de(data, size));
  const int statut = demarre(con, *t, f);
  verifie(statut_prevu(statut));
  verifie(con.lignes_restantes() == 0 || statut != STATUT_FIN_DE_SAISIE);
  for (int32_t n : {t->finspect, t->fince, t->fincomm, t->finfact, t->finsort})
    verifie(n >= 0 && n <= CAPACITE);
  for (int32_t i = 0; i < t->fince; ++i)
    verifie(t->comites[i].nbcomm >= 0 && t->comites[i].nbcomm <= t->fincomm);
  for (int32_t i = 0; i < t->finspect; ++i) {
    const spectacle& s = t->spectacles[i];
    verifie(s.restea >= 0 && s.resteb >= 0 && s.restec >= 0);
  }
  return 0;
}
