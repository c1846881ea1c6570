// Arbitrary bytes as the whole input of a session, run through the main
// loop with a scripted console over a small saved data set.
#include <cstdlib>
#include <memory>

#include "support/scripted_console.h"
#include "lines.h"
#include "shell/main_loop.h"
#include "store/data_files.h"
#include "temp_dir.h"

namespace {

void verifie(bool condition) {
  if (!condition) std::abort();
}

std::unique_ptr<Tables> jeu_de_depart() {
  auto t = std::make_unique<Tables>();
  spectacle& s = t->spectacles[0];
  ecriretexte(s.nom, "Tosca");
  ecriretexte(s.lieu, "Opera");
  s.jour = 10; s.mois = 6; s.annee = 30;
  s.prixa = 50; s.prixb = 30; s.prixc = 10;
  s.restea = s.totala = 5; s.resteb = 0; s.totalb = 0; s.restec = 8; s.totalc = 10;
  sortie& o = t->sorties[0];
  ecriretexte(o.nom, "Giverny");
  ecriretexte(o.lieu, "Eure");
  o.prixa = 12; o.prixe = 8; o.prixu = 5;
  comite& c = t->comites[0];
  ecriretexte(c.nom, "CE Alpha");
  ecriretexte(c.adresse, "1 rue Haute");
  ecriretexte(c.ville, "Lyon");
  c.code = 69000;
  c.nbcomm = 2; c.listecomm[0] = 0; c.listecomm[1] = 1;
  commande& k = t->commandes[0];
  k.genre = 1; k.ce = 0; k.numero = 0; k.nbplaces = 2; k.jour = 1; k.mois = 2; k.annee = 30;
  k.categorie = 'c';
  commande& m = t->commandes[1];
  m.genre = 2; m.ce = 0; m.numero = 0; m.nbplaces = 1; m.jour = 3; m.mois = 2; m.annee = 30;
  m.categorie = 'b';
  t->factures[0] = facture{0, 28, 3, 30};
  t->finspect = 1; t->finsort = 1; t->fince = 1; t->fincomm = 2; t->finfact = 1;
  return t;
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
  verifie(statut == 0 || statut == SORTIE_FIN_DE_SAISIE || statut == 2 ||
          statut == 3 || statut == 5 || statut == 100 || (statut > 100 && statut < 256));
  verifie(con.lignes_restantes() == 0 || statut != SORTIE_FIN_DE_SAISIE);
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
