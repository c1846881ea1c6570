/*
 * Reads a generation of the history or the current set into Tables, and lists the generations that
 * are not sound. generation and jeu_actuel either return a complete set or throw EchecDonnees,
 * whereas notes_historique puts what it finds into its notes and absorbs an ArretFichier.
 */
#include "dataset/history_set.h"

#include <cerrno>

#include "dataset/failure.h"
#include "dataset/read_set.h"
#include "store/data_lock.h"
#include "store/history.h"

void echoue_systeme(int err, const std::string& objet) {
  const int code = codesysteme(err);
  echoue(code, objet, cause(code));
}

std::unique_ptr<Tables> generation(SystemeFichiers& sys, int dossier, const std::string& g) {
  Manifeste m;
  JeuBrut jeu;
  const int err = lis_generation(sys, dossier, g, m, jeu);
  // These errors mean that the name leads to no usable directory or file. They and EBADMSG are
  // sorted out before the general case, which would report them as system failures; echoue throws,
  // so each test is reached only if the earlier ones did not match.
  if (err == ENOENT || err == ENOTDIR || err == ELOOP)
    echoue(CODE_ABSENT, OBJET_HISTORIQUE, "pas de generation " + g);
  if (err == EBADMSG) echoue(STATUT_GENERATION_ABIMEE, OBJET_HISTORIQUE, "generation " + g + " abimee");
  if (err != 0) echoue_systeme(err, OBJET_HISTORIQUE);
  auto t = std::make_unique<Tables>();
  // Files that were read without error may still not convert into tables; that counts as a damaged
  // generation too.
  if (!tables_du_jeu(jeu, *t)) echoue(STATUT_GENERATION_ABIMEE, OBJET_HISTORIQUE, "generation " + g + " abimee");
  return t;
}

std::unique_ptr<Tables> jeu_actuel(const Fichiers& f, SystemeFichiers& sys) {
  JeuLu j = lisjeu(f, sys);
  // lisjeu records failures in its result, so one missing piece must be looked for here: a
  // refusal, unread counts, or a single table unread or without a known count.
  bool entier = !j.refus && j.comptes_lus;
  for (int i = 0; i < NB_TABLES; ++i) entier = entier && j.lue[i] && j.compte_connu(i);
  if (!entier) echoue(STATUT_JEU_ACTUEL_ILLISIBLE, OBJET_HISTORIQUE, "le jeu actuel ne peut pas etre lu (billetterie-donnees verifier dit pourquoi)");
  // The move is required: j.t is a member, which a return does not move by itself, and a
  // unique_ptr cannot be copied.
  return std::move(j.t);
}

std::vector<std::string> notes_historique(const Fichiers& f, SystemeFichiers& sys) {
  std::vector<std::string> notes;
  std::vector<Generation> g;
  try {
    const DossierVerrouille dossier(f.dossier, Action::CHARGE, sys);
    const int err = lis_historique(sys, dossier.fd(), g);
    // No history yet is a normal state and gives no note.
    if (err == ENOENT) return notes;
    if (err != 0) return {"historique illisible (" + cause(codesysteme(err)) + ")"};
    for (const Generation& gen : g) {
      Manifeste m;
      JeuBrut jeu;
      if (!gen.manifeste_la) continue;  // cut short while it was made: no generation
      // The files are read only if the listing found the generation sound; m and jeu serve the
      // verdict and are then dropped.
      if (!gen.saine || lis_generation(sys, dossier.fd(), gen.nom, m, jeu) != 0)
        notes.push_back("historique, generation " + gen.nom +
                        " : manifeste absent ou abime, ou fichiers qui ne lui correspondent pas");
    }
  } catch (const ArretFichier&) {
    // The check of the data set itself says it.
  }
  return notes;
}
