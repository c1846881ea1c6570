/*
 * Turns a data set that has already been read into a list of findings, and goes on past a problem
 * instead of stopping at the first. verifie makes one vector, wraps it in a Recueil and hands that
 * to the checks in turn, so the order of the calls is the order of the findings. The record checks
 * walk the tables of j.t with designe as the loop's bound. Before a record is judged against
 * another table, j.lue or j.compte_connu is asked about that table, so that an unreadable file
 * does not make sound records look wrong.
 */
#include "dataset/checks.h"

#include <cstdint>
#include <memory>
#include <span>
#include <utility>

#include "base/utf8.h"
#include "dataset/failure.h"
#include "model/invariants.h"
#include "model/record_fields.h"

namespace {

constexpr int SPECT = INDEX_SPECTACLES, CE = INDEX_COMITES, COMM = INDEX_COMMANDES,
              FACT = INDEX_FACTURES;

// Keeps a reference to the caller's vector, which must outlive it. Findings are appended as they
// come and never sorted afterwards.
class Recueil {
 public:
  explicit Recueil(std::vector<Constat>& c) : constats_(c) {}
  void probleme(std::string texte) { constats_.push_back({true, std::move(texte)}); }
  void note(std::string texte) { constats_.push_back({false, std::move(texte)}); }

 private:
  std::vector<Constat>& constats_;
};

// Takes 64 bits so that file sizes and their differences go through it as well as 32-bit counts.
std::string n(int64_t v) { return std::to_string(v); }

// Record numero of table i, as the findings name it: "spectacle 3".
std::string enregistrement(int i, int32_t numero) {
  return std::string(table_decrite(i).enregistrement) + ' ' + n(numero);
}

// "fincomm = 3": table i's count as the files give it.
std::string compte(const JeuLu& j, int i) {
  return std::string(table_decrite(i).nom_compte) + " = " + n(j.comptes[i]);
}

// i is a table's index, or NB_TABLES for the file of the counts. A defect found by defaut_fichier
// is the file's only finding, since its rights and size are not looked at after it.
void fichier(const JeuLu& j, int i, Recueil& r) {
  const EtatFichier& e = j.fichiers[i];
  if (const auto d = defaut_fichier(j, i)) {
    r.probleme(e.nom + " : " + d->detail);
    return;
  }
  if (e.lecture_seule)
    r.probleme(e.nom + " : lecture seule (aucun droit d ecriture), un chargement le refuse");
  // The file of the counts has a fixed expected length; a table's length depends on its count.
  // Bytes past the expected end are a note, not a problem: 4 bytes more than TAILLE_NOMBRES give
  // "4 de plus".
  if (i == NB_TABLES) {
    const int64_t lu = static_cast<int64_t>(TAILLE_NOMBRES);
    if (e.taille > lu)
      r.note(e.nom + " : " + n(e.taille) + " octets, " + n(e.taille - lu) +
             " de plus que les " + n(lu) + " des comptes");
  } else if (j.compte_connu(i) && e.taille > taille_attendue(j, i)) {
    r.note(e.nom + " : " + n(e.taille) + " octets, " + n(e.taille - taille_attendue(j, i)) +
           " de plus que les " + n(taille_attendue(j, i)) + " de " + compte(j, i));
  }
}

// "[0 2 5]"
template <class Suite>
std::string liste(const Suite& s) {
  std::string r = "[";
  for (const int32_t v : s) {
    // A size over 1 means that a number already follows the bracket, so blanks fall only between
    // numbers and an empty list gives "[]".
    if (r.size() > 1) r += ' ';
    r += n(v);
  }
  return r + "]";
}

// The ordered places are worked out once, before the loop, then compared for each show and
// category.
void spectacles(const JeuLu& j, Recueil& r) {
  const Tables& t = *j.t;
  const std::unique_ptr<PlacesCommandees> places = places_commandees(t);
  for (int32_t s = 0; designe(s, t.finspect); ++s) {
    for (int k = 0; k < NB_CATEGORIES; ++k) {
      const std::string type(1, CATEGORIES[k].lettre);
      // The comparison needs the orders: unread, they would count as no place ordered and a
      // correct remainder would look wrong. With a total of 100 and 30 places ordered, a remainder
      // of 75 is reported as 75 instead of 70. The test against 0 needs no other table and is made
      // either way, so one remainder can bring two problems.
      const Sieges e = sieges(t.spectacles[s], *places, s, k);
      const std::string debut = enregistrement(SPECT, s) + " : reste" + type + " = " + n(e.reste);
      if (j.lue[COMM] && !e.juste())
        r.probleme(debut + " au lieu de " + n(e.attendu()) + " (total" + type + " = " +
                   n(e.total) + " moins " + n(e.commandees) + " places commandees)");
      if (!e.positif()) r.probleme(debut + ", en dessous de 0");
    }
  }
}

void comites(const JeuLu& j, Recueil& r) {
  const Tables& t = *j.t;
  for (int32_t c = 0; designe(c, t.fince); ++c) {
    const comite& ce = t.comites[c];
    const std::string debut = enregistrement(CE, c) + " : ";
    // With a count out of range, nothing tells which slots are in use, so the council's other
    // checks are skipped.
    if (!compte_de_liste_valide(ce.nbcomm)) {
      r.probleme(debut + "nbcomm = " + n(ce.nbcomm) + ", hors de 0 a " + n(CAPACITE));
      continue;
    }
    const std::span<const int32_t> tenue = liste_tenue(ce);
    // Copied into a vector because std::span has no comparison operator, and the list is compared
    // below with the vector of commandes_du_comite.
    const std::vector<int32_t> tient(tenue.begin(), tenue.end());
    // The bound is the count from the files, not t.fincomm, which is 0 when the orders could not
    // be read although their count may be known.
    if (j.compte_connu(COMM))
      for (size_t k = 0; k < tient.size(); ++k)
        if (!designe(tient[k], j.comptes[COMM]))
          r.probleme(debut + "listecomm[" + n(static_cast<int64_t>(k)) + "] = " + n(tient[k]) +
                     " ne designe aucune commande (" + compte(j, COMM) + ")");
    // From here the orders themselves are needed, not just their count.
    if (!j.lue[COMM]) continue;
    const std::vector<int32_t> siennes = commandes_du_comite(t, c);
    // Order and repeats matter as well as content: for a council whose orders are 0 and 2, both [2
    // 0] and [0 0 2] are problems.
    if (tient != siennes)
      r.probleme(debut + "listecomm tient " + liste(tient) + " au lieu de " + liste(siennes) +
                 ", ses commandes dans l ordre croissant");
  }
}

std::string aucun_comite(const JeuLu& j, int32_t ce) {
  return "ce = " + n(ce) + " ne designe aucun comite (" + compte(j, CE) + ")";
}

// What the findings call a record of the table an order's number names.
const char* aucun(int i) { return i == SPECT ? "aucun spectacle" : "aucune sortie"; }

// The council, the target and the category are judged independently, so one order can bring three
// problems.
void commandes(const JeuLu& j, Recueil& r) {
  const Tables& t = *j.t;
  for (int32_t o = 0; designe(o, t.fincomm); ++o) {
    const commande c = t.commandes[o];
    const std::string debut = enregistrement(COMM, o) + " : ";
    if (j.compte_connu(CE) && !designe(c.ce, j.comptes[CE]))
      r.probleme(debut + aucun_comite(j, c.ce));
    // genre chooses the table that numero points into, so numero is judged only once genre is
    // valid.
    if (genre_valide(c)) {
      const int visee = table_visee(c);
      if (j.compte_connu(visee) && !designe(c.numero, j.comptes[visee]))
        r.probleme(debut + "numero = " + n(c.numero) + " ne designe " + aucun(visee) + " (" +
                   compte(j, visee) + ")");
    } else {
      r.probleme(debut + "genre = " + n(c.genre) + ", ni 1 (spectacle) ni 2 (sortie)");
    }
    if (!categorie_valide(c)) {
      // Through unsigned char, since a plain char may be signed and a byte such as 0xE9 would
      // print as a negative number instead of "code 233". Blanks, control characters and bytes
      // from 0x7F up are shown by code, the others between quotes.
      const auto octet = static_cast<unsigned char>(c.categorie);
      const std::string vu = octet > ' ' && octet < 0x7F
                                 ? std::string{'\'', c.categorie, '\''}
                                 : "code " + n(octet);
      r.probleme(debut + "categorie = " + vu + ", ni a, ni b, ni c");
    }
  }
}

// What a load accepts and nothing breaks on: an outing order of other than
// one place (its dialogue always gives 1), an order of no place at all.
void notes_commandes(const JeuLu& j, Recueil& r) {
  const Tables& t = *j.t;
  for (int32_t o = 0; designe(o, t.fincomm); ++o) {
    const commande c = t.commandes[o];
    if (places_habituelles(c)) continue;
    const std::string debut = enregistrement(COMM, o) + " : nbplaces = " + n(c.nbplaces);
    r.note(debut + (c.genre == GENRE_SORTIE ? " pour une sortie, au lieu de 1"
                                            : ", aucune place commandee"));
  }
}

// The slots of a council list past its count are 0 in every set the
// program writes.
void notes_comites(const JeuLu& j, Recueil& r) {
  const Tables& t = *j.t;
  for (int32_t c = 0; designe(c, t.fince); ++c) {
    const comite& ce = t.comites[c];
    if (!compte_de_liste_valide(ce.nbcomm)) continue;  // a problem of its own
    const CasesAuDela au_dela = cases_au_dela(ce);
    // premiere is used as an index only when at least one such slot was found.
    if (au_dela.nombre > 0)
      r.note(enregistrement(CE, c) + " : " + n(au_dela.nombre) +
             " case(s) de listecomm au-dela de nbcomm = " + n(ce.nbcomm) +
             " ne valent pas 0, la premiere listecomm[" + n(au_dela.premiere) +
             "] = " + n(ce.listecomm[au_dela.premiere]));
  }
}

// The council number is the one thing checked in an invoice, so without the count of councils
// there is nothing to do.
void factures(const JeuLu& j, Recueil& r) {
  if (!j.compte_connu(CE)) return;
  const Tables& t = *j.t;
  for (int32_t f = 0; designe(f, t.finfact); ++f)
    if (!designe(t.factures[f].ce, j.comptes[CE]))
      r.probleme(enregistrement(FACT, f) + " : " + aucun_comite(j, t.factures[f].ce));
}

// Texts typed on a console in another code page: a note each, since the
// export converts them.
void textes_utf8(const JeuLu& j, Recueil& r) {
  const Tables& t = *j.t;
  // Driven by the table and field descriptions: compte is a pointer to the member of Tables that
  // holds the table's count, so a text field added to a description is checked with no change
  // here.
  for (int i = 0; i < NB_TABLES; ++i)
    for (int32_t k = 0; designe(k, t.*table_decrite(i).compte); ++k)
      for (const ChampDecrit& c : champs_de(i)) {
        if (c.sorte != Sorte::TEXTE) continue;
        const texte v = texte_lu(image_de(t, i, k), c);
        if (!utf8_valide(lecturetexte(v)))
          r.note(enregistrement(i, k) + " : " + c.nom +
                 " n est pas de l UTF-8 valide, exporter le convertit depuis --encodage (cp850 "
                 "par defaut)");
      }
}

}  // namespace

std::vector<Constat> verifie(const JeuLu& j) {
  std::vector<Constat> constats;
  Recueil r(constats);
  // A refusal is reported without ending the check; what could be read is still examined.
  if (j.refus) r.probleme(j.refus->nom + " : " + cause(j.refus->code) + ", un chargement le refuse");
  fichier(j, NB_TABLES, r);
  // Counts come before the table files, whose expected sizes are derived from them.
  for (int i = 0; i < NB_TABLES; ++i)
    if (const auto d = defaut_compte(j, i)) r.probleme(j.nombres().nom + " : " + d->detail);
  for (int i = 0; i < NB_TABLES; ++i) fichier(j, i, r);
  // A table that could not be read has the count 0 in j.t: its loop is empty.
  spectacles(j, r);
  comites(j, r);
  notes_comites(j, r);
  commandes(j, r);
  notes_commandes(j, r);
  factures(j, r);
  textes_utf8(j, r);
  return constats;
}
