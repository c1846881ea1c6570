/*
 * Lists the generations of the save history, compares one with another set, restores one and notes
 * the damaged ones. Listing and comparing read what they need under the data lock and write their
 * output from memory once it is released; restoring leaves the file work to restaurer. A
 * comparison rests on one description of each table's fields: champs gives names and offsets,
 * valeur turns the bytes found there into text, and differences sets the texts of two records side
 * by side.
 */
#include "companion/history_commands.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <memory>

#include "base/crc32c.h"
#include "dataset/failure.h"
#include "dataset/read_set.h"
#include "model/table_memory.h"
#include "store/data_lock.h"
#include "store/history.h"

namespace {

const std::string OBJET = "historique";

std::string n(int64_t v) { return std::to_string(v); }

// The codes of the history's own refusals.
constexpr int STATUT_GENERATION_ABIMEE = 1;

[[noreturn]] void echoue_systeme(int err, const std::string& objet) {
  const int code = codesysteme(err);
  echoue(code, objet, cause(code));
}

// Local time, so the same generation reads differently under another time zone. A time that
// localtime_r cannot convert gives "?" and the rest of the line still prints.
std::string heure_de(int64_t heure) {
  const std::time_t t = static_cast<std::time_t>(heure);
  std::tm tm{};
  if (::localtime_r(&t, &tm) == nullptr) return "?";
  char texte[64];
  std::strftime(texte, sizeof texte, "%d/%m/%Y %H:%M:%S", &tm);
  return texte;
}

std::string comptes_texte(const int32_t comptes[NB_TABLES]) {
  std::string r;
  for (int i = 0; i < NB_TABLES; ++i)
    r += (i ? ", " : "") + std::string(table_decrite(i).pluriel) + " " + n(comptes[i]);
  return r;
}

// "+3 commandes, +1 facture", or what else tells the two sets apart.
std::string changement(const Manifeste& de, const int32_t vers[NB_TABLES],
                       const uint32_t crc_vers[NB_FICHIERS], const uint32_t taille_vers[NB_FICHIERS]) {
  std::string r;
  // Widened to 64 bits before the subtraction, since two int32_t counts can lie further apart than
  // an int32_t holds.
  for (int i = 0; i < NB_TABLES; ++i) {
    const int64_t d = static_cast<int64_t>(vers[i]) - de.comptes[i];
    if (d == 0) continue;
    // Only a gain needs its sign added, as n already writes the minus. From 10 to 13, d is 3 and
    // gives "+3" with the plural; from 5 to 4, d is -1 and gives "-1" with the singular.
    r += (r.empty() ? "" : ", ") + std::string(d > 0 ? "+" : "") + n(d) + " " +
         (d == 1 || d == -1 ? table_decrite(i).enregistrement : table_decrite(i).pluriel);
  }
  // Sizes and checksums matter only when all the counts agree: they tell a set edited in place
  // from one that did not change.
  if (!r.empty()) return r;
  for (int i = 0; i < NB_FICHIERS; ++i)
    if (de.fichiers[i].crc != crc_vers[i] || de.fichiers[i].taille != taille_vers[i])
      return "memes comptes, enregistrements modifies";
  return "aucun changement";
}

// The generation g, checked, as tables.
std::unique_ptr<Tables> generation(SystemeFichiers& sys, int dossier, const std::string& g) {
  Manifeste m;
  JeuBrut jeu;
  // Three outcomes are told apart: a name that leads to no folder is an absent generation, EBADMSG
  // is a damaged one, and any other error is the system's. Files that read well but do not form
  // tables count as damaged too.
  const int err = lis_generation(sys, dossier, g, m, jeu);
  if (err == ENOENT || err == ENOTDIR || err == ELOOP)
    echoue(CODE_ABSENT, OBJET, "pas de generation " + g);
  if (err == EBADMSG) echoue(STATUT_GENERATION_ABIMEE, OBJET, "generation " + g + " abimee");
  if (err != 0) echoue_systeme(err, OBJET);
  auto t = std::make_unique<Tables>();
  if (!tables_du_jeu(jeu, *t)) echoue(STATUT_GENERATION_ABIMEE, OBJET, "generation " + g + " abimee");
  return t;
}

// The current set as a load would read it once any save left to complete
// is done.
std::unique_ptr<Tables> jeu_actuel(const Fichiers& f, SystemeFichiers& sys) {
  // lisjeu can come back with only part of the set. Comparing a table that was not read, or whose
  // count is unknown, would report false differences, so the set is taken whole or refused.
  JeuLu j = lisjeu(f, sys);
  bool entier = !j.refus && j.comptes_lus;
  for (int i = 0; i < NB_TABLES; ++i) entier = entier && j.lue[i] && j.compte_connu(i);
  if (!entier) echoue(1, OBJET, "le jeu actuel ne peut pas etre lu (billetterie-donnees verifier dit pourquoi)");
  return std::move(j.t);
}

// A text field as the comparison shows it: between quotes, each control
// character in caret notation.
std::string texte_montre(const texte& t) {
  std::string r = "\"";
  for (const char c : lecturetexte(t)) {
    // Unsigned, so that bytes from 0x80 up are not negative and do not pass for control
    // characters. Flipping bit 0x40 gives the caret letter: 0x0A becomes 0x4A, shown as ^J, and
    // 0x7F becomes 0x3F, shown as ^?.
    const unsigned char o = static_cast<unsigned char>(c);
    if (o < 0x20 || o == 0x7F) {
      r += '^';
      r += static_cast<char>(o ^ 0x40);
    } else {
      r += c;
    }
  }
  return r + "\"";
}

enum class Genre { ENTIER, TEXTE, CARACTERE, LISTE };
// A field is known by its byte offset in the record, which lets one loop compare the records of
// all the tables.
struct Champ {
  const char* nom;
  size_t position;
  Genre genre;
};

const std::vector<Champ>& champs(int i) {
  // The rows follow the table numbers used by table_decrite and debut_table: spectacle, comite,
  // commande, facture, sortie. A row out of place would apply one structure's offsets to another's
  // records. A field left out here is not compared; nbcomm has no entry of its own, but it sets
  // the length of the listecomm text.
  static const std::vector<Champ> c[NB_TABLES] = {
      {{"nom", offsetof(spectacle, nom), Genre::TEXTE},
       {"lieu", offsetof(spectacle, lieu), Genre::TEXTE},
       {"jour", offsetof(spectacle, jour), Genre::ENTIER},
       {"mois", offsetof(spectacle, mois), Genre::ENTIER},
       {"annee", offsetof(spectacle, annee), Genre::ENTIER},
       {"prixa", offsetof(spectacle, prixa), Genre::ENTIER},
       {"prixb", offsetof(spectacle, prixb), Genre::ENTIER},
       {"prixc", offsetof(spectacle, prixc), Genre::ENTIER},
       {"restea", offsetof(spectacle, restea), Genre::ENTIER},
       {"totala", offsetof(spectacle, totala), Genre::ENTIER},
       {"resteb", offsetof(spectacle, resteb), Genre::ENTIER},
       {"totalb", offsetof(spectacle, totalb), Genre::ENTIER},
       {"restec", offsetof(spectacle, restec), Genre::ENTIER},
       {"totalc", offsetof(spectacle, totalc), Genre::ENTIER}},
      {{"nom", offsetof(comite, nom), Genre::TEXTE},
       {"adresse", offsetof(comite, adresse), Genre::TEXTE},
       {"ville", offsetof(comite, ville), Genre::TEXTE},
       {"code", offsetof(comite, code), Genre::ENTIER},
       {"listecomm", offsetof(comite, listecomm), Genre::LISTE}},
      {{"genre", offsetof(commande, genre), Genre::ENTIER},
       {"ce", offsetof(commande, ce), Genre::ENTIER},
       {"numero", offsetof(commande, numero), Genre::ENTIER},
       {"nbplaces", offsetof(commande, nbplaces), Genre::ENTIER},
       {"jour", offsetof(commande, jour), Genre::ENTIER},
       {"mois", offsetof(commande, mois), Genre::ENTIER},
       {"annee", offsetof(commande, annee), Genre::ENTIER},
       {"reserve", offsetof(commande, reserve), Genre::ENTIER},
       {"categorie", offsetof(commande, categorie), Genre::CARACTERE}},
      {{"ce", offsetof(facture, ce), Genre::ENTIER},
       {"montant", offsetof(facture, montant), Genre::ENTIER},
       {"mois", offsetof(facture, mois), Genre::ENTIER},
       {"annee", offsetof(facture, annee), Genre::ENTIER}},
      {{"reserve", offsetof(sortie, reserve), Genre::ENTIER},
       {"nom", offsetof(sortie, nom), Genre::TEXTE},
       {"lieu", offsetof(sortie, lieu), Genre::TEXTE},
       {"prixa", offsetof(sortie, prixa), Genre::ENTIER},
       {"prixe", offsetof(sortie, prixe), Genre::ENTIER},
       {"prixu", offsetof(sortie, prixu), Genre::ENTIER}},
  };
  return c[i];
}

int32_t entier(const char* r, size_t position) {
  // Copied rather than read through a cast pointer, which would break the aliasing and alignment
  // rules on a plain char address.
  int32_t v;
  std::memcpy(&v, r + position, sizeof v);
  return v;
}

// A council's order list: its first nbcomm numbers (within the table).
std::string liste(const char* r) {
  // The count comes from the record itself, so it is bounded before it drives the loop: -1 becomes
  // 0 and gives "(vide)", and one above CAPACITE stops at CAPACITE.
  const int32_t nb = std::clamp(entier(r, offsetof(comite, nbcomm)), 0, CAPACITE);
  std::string s;
  for (int32_t k = 0; k < nb; ++k)
    s += (k ? " " : "") + n(entier(r, offsetof(comite, listecomm) + 4 * static_cast<size_t>(k)));
  return s.empty() ? "(vide)" : s;
}

std::string valeur(const Champ& c, const char* r) {
  switch (c.genre) {
    case Genre::ENTIER:
      return n(entier(r, c.position));
    case Genre::TEXTE: {
      texte t;
      std::memcpy(&t, r + c.position, sizeof t);
      return texte_montre(t);
    }
    case Genre::CARACTERE: {
      const unsigned char o = static_cast<unsigned char>(r[c.position]);
      // A visible ASCII character stands for itself; anything else, the blank included, is shown
      // by its number, so a zero byte gives "#0" and a blank "#32".
      return o >= 0x21 && o < 0x7F ? std::string(1, static_cast<char>(o)) : "#" + n(o);
    }
    case Genre::LISTE:
      return liste(r);
  }
  return "";
}

}  // namespace

// Records are matched by their position alone. If one were taken out of the middle, those after it
// would show as changed fields and the last one as "retire".
std::vector<std::string> differences(const Tables& avant, const Tables& apres) {
  std::vector<std::string> r;
  const auto ca = comptes_de(avant);
  const auto cb = comptes_de(apres);
  for (int i = 0; i < NB_TABLES; ++i) {
    const size_t taille = taille_enregistrement(i);
    const char* ta = debut_table(avant, i);
    const char* tb = debut_table(apres, i);
    const int32_t na = *ca[i], nb = *cb[i];
    // Runs to the longer of the two tables. With na = 3 and nb = 5, records 0 to 2 are compared
    // field by field and records 3 and 4 are "ajoute"; past either count no bytes are read.
    for (int32_t k = 0; k < std::max(na, nb); ++k) {
      const std::string nom = std::string(table_decrite(i).enregistrement) + " " + n(k);
      if (k >= na) {
        r.push_back(nom + " : ajoute");
        continue;
      }
      if (k >= nb) {
        r.push_back(nom + " : retire");
        continue;
      }
      const char* a = ta + static_cast<size_t>(k) * taille;
      const char* b = tb + static_cast<size_t>(k) * taille;
      for (const Champ& c : champs(i)) {
        // The shown texts are compared, not the bytes, so list entries beyond nbcomm make no
        // difference.
        const std::string va = valeur(c, a), vb = valeur(c, b);
        if (va != vb) r.push_back(nom + " : " + c.nom + " " + va + " -> " + vb);
      }
    }
  }
  return r;
}

void liste_historique(const Fichiers& f, std::ostream& out, SystemeFichiers& sys) {
  std::vector<Generation> g;
  JeuBrut actuel;
  int err_actuel;
  try {
    const DossierVerrouille dossier(f.dossier, Action::CHARGE, sys);
    // A missing history is an empty one, not a failure.
    if (const int err = lis_historique(sys, dossier.fd(), g); err != 0 && err != ENOENT)
      echoue_systeme(err, OBJET);
    // An error here is kept, not thrown: the generations can still be listed when the current set
    // cannot be read.
    err_actuel = lis_jeu(sys, dossier.fd(), actuel);
  } catch (const ArretFichier& a) {
    echoue(a, OBJET);
  }
  size_t saines = 0;
  // Damaged generations are not counted, so the "Aucune generation" line may be followed by notes
  // about them.
  for (const Generation& gen : g) saines += gen.saine;
  if (saines == 0) out << "Aucune generation dans l historique de " << f.dossier << ".\n";

  // What comes after each one: the next one, or the current set.
  int32_t comptes[NB_TABLES] = {};
  // With comptes, these hold the set that follows the generation being printed. They start as the
  // current set and step back in time with the loop.
  uint32_t crc[NB_FICHIERS] = {}, taille[NB_FICHIERS] = {};
  bool suite_connue = err_actuel == 0 && comptes_du_jeu(actuel, comptes);
  if (suite_connue) {
    for (int i = 0; i < NB_FICHIERS; ++i) {
      crc[i] = crc32c(actuel.octets[i].data(), actuel.octets[i].size());
      taille[i] = static_cast<uint32_t>(actuel.octets[i].size());
    }
  }
  // Relies on g running from newest to oldest. With 12 commandes now, 10 in the newest generation
  // and 7 in the one before, the lines say +2, then +3.
  for (const Generation& gen : g) {
    if (!gen.saine) {
      if (gen.manifeste_la) out << "note : " << gen.nom << " est abimee, ignoree\n";
      // Skipped before the copy below, so the next older generation is compared with the nearest
      // sound one after it.
      continue;
    }
    out << gen.nom << "  " << heure_de(gen.m.heure) << "  " << comptes_texte(gen.m.comptes)
        << "  ensuite : "
        << (suite_connue ? changement(gen.m, comptes, crc, taille) : std::string("?")) << '\n';
    std::memcpy(comptes, gen.m.comptes, sizeof comptes);
    for (int i = 0; i < NB_FICHIERS; ++i) {
      crc[i] = gen.m.fichiers[i].crc;
      taille[i] = gen.m.fichiers[i].taille;
    }
    // Even if the current set could not be read, this generation is now a known successor for the
    // older ones; only the first sound line shows "?".
    suite_connue = true;
  }
}

void compare_historique(const Fichiers& f, const std::string& g, const std::string& g2,
                        std::ostream& out, SystemeFichiers& sys) {
  std::unique_ptr<Tables> avant, apres;
  try {
    // Both generations are read under one hold of the lock, which ends with this block.
    const DossierVerrouille dossier(f.dossier, Action::CHARGE, sys);
    avant = generation(sys, dossier.fd(), g);
    if (!g2.empty()) apres = generation(sys, dossier.fd(), g2);
  } catch (const ArretFichier& a) {
    echoue(a, OBJET);
  }
  // Called outside the block above because lisjeu does its own locking.
  if (!apres) apres = jeu_actuel(f, sys);
  const std::vector<std::string> d = differences(*avant, *apres);
  out << "De " << g << " a " << (g2.empty() ? std::string("l actuel") : g2) << " :\n";
  for (const std::string& ligne : d) out << ligne << '\n';
  out << d.size() << " difference(s).\n";
}

void restaure_historique(const Fichiers& f, const std::string& g, bool forcer,
                         bool session_en_cours, std::ostream& out, SystemeFichiers& sys) {
  // Checked first, so a refusal comes before restaurer has touched any file.
  if (session_en_cours && !forcer)
    echoue(CODE_ACCES, OBJET,
           "une session de billetterie a des saisies non enregistrees sur ces donnees ; "
           "restauration refusee (--forcer restaure quand meme)");
  Restauration r{Restauration::INCONNUE, {}};
  try {
    r = restaurer(g, f, sys);
  } catch (const ArretFichier& a) {
    // A stop at this step means that the set about to be replaced could not be kept. It gets its
    // own message to say that the restoration was given up; stops at other steps are reported as
    // they are.
    if (etape(a) == Etape::HISTORIQUE)
      echoue(a.code, OBJET,
             "le jeu actuel ne peut pas etre garde dans l historique (" + cause(a.code) +
                 ") ; restauration annulee, rien n a change");
    echoue(a, OBJET);
  }
  if (r.issue == Restauration::INCONNUE) echoue(CODE_ABSENT, OBJET, "pas de generation " + g);
  if (r.issue == Restauration::ABIMEE)
    echoue(STATUT_GENERATION_ABIMEE, OBJET, "generation " + g + " abimee, rien n a change");
  out << "Generation " << g << " restauree.";
  // Only a set that was kept has a generation to go back to, so only then is the way to undo
  // given. An outcome other than these two adds nothing to the line.
  if (r.conservation.issue == Conservation::GARDEE)
    out << " Le jeu remplace est garde comme generation " << r.conservation.generation
        << " (historique restaurer " << r.conservation.generation << " annule cette restauration).";
  else if (r.conservation.issue == Conservation::INCHANGE)
    out << " Le jeu actuel etait deja celui-la.";
  out << '\n';
}

std::vector<std::string> notes_historique(const Fichiers& f, SystemeFichiers& sys) {
  std::vector<std::string> notes;
  std::vector<Generation> g;
  try {
    const DossierVerrouille dossier(f.dossier, Action::CHARGE, sys);
    const int err = lis_historique(sys, dossier.fd(), g);
    if (err == ENOENT) return notes;
    // Returned as a note rather than thrown, so the caller gets it in the same form as the damage
    // found below.
    if (err != 0) return {"historique illisible (" + cause(codesysteme(err)) + ")"};
    for (const Generation& gen : g) {
      Manifeste m;
      JeuBrut jeu;
      if (!gen.manifeste_la) continue;  // cut short while it was made: no generation
      // A generation listed as sound is still read in full here, which also finds files that do
      // not match their manifest. The lock is held over the whole loop.
      if (!gen.saine || lis_generation(sys, dossier.fd(), gen.nom, m, jeu) != 0)
        notes.push_back("historique, generation " + gen.nom +
                        " : manifeste absent ou abime, ou fichiers qui ne lui correspondent pas");
    }
  } catch (const ArretFichier&) {
    // The check of the data set itself says it.
  }
  return notes;
}
