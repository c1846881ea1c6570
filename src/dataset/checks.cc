#include "dataset/checks.h"

#include <array>
#include <cstdint>
#include <memory>
#include <utility>

#include "dataset/failure.h"
#include "base/utf8.h"

namespace {

constexpr int SPECT = INDEX_SPECTACLES, CE = INDEX_COMITES, COMM = INDEX_COMMANDES,
              FACT = INDEX_FACTURES, SORT = INDEX_SORTIES;

class Recueil {
 public:
  explicit Recueil(std::vector<Constat>& c) : constats_(c) {}
  void probleme(std::string texte) { constats_.push_back({true, std::move(texte)}); }
  void note(std::string texte) { constats_.push_back({false, std::move(texte)}); }

 private:
  std::vector<Constat>& constats_;
};

std::string n(int64_t v) { return std::to_string(v); }

// Record numero of table i, as the findings name it: "spectacle 3".
std::string enregistrement(int i, int32_t numero) {
  return std::string(table_decrite(i).enregistrement) + ' ' + n(numero);
}

void fichier(const JeuLu& j, int i, Recueil& r) {
  const EtatFichier& e = j.fichiers[i];
  if (const auto d = defaut_fichier(j, i)) {
    r.probleme(e.nom + " : " + d->detail);
    return;
  }
  if (e.lecture_seule)
    r.probleme(e.nom + " : lecture seule (aucun droit d ecriture), un chargement le refuse");
  if (i == NB_TABLES) {
    const int64_t lu = static_cast<int64_t>(TAILLE_NOMBRES);
    if (e.taille > lu)
      r.note(e.nom + " : " + n(e.taille) + " octets, " + n(e.taille - lu) +
             " de plus que les " + n(lu) + " des comptes");
  } else if (j.compte_connu(i) && e.taille > taille_attendue(j, i)) {
    r.note(e.nom + " : " + n(e.taille) + " octets, " + n(e.taille - taille_attendue(j, i)) +
           " de plus que les " + n(taille_attendue(j, i)) + " de " + NOMS_COMPTES[i] + " = " +
           n(j.comptes[i]));
  }
}

// "[0 2 5]"
template <class Suite>
std::string liste(const Suite& s) {
  std::string r = "[";
  for (const int32_t v : s) {
    if (r.size() > 1) r += ' ';
    r += n(v);
  }
  return r + "]";
}

// Places of the show orders, by show and seat type a, b, c.
using Places = std::array<std::array<int64_t, 3>, CAPACITE>;

void spectacles(const JeuLu& j, Recueil& r) {
  const Tables& t = *j.t;
  auto places = std::make_unique<Places>();
  for (int32_t o = 0; designe(o, t.fincomm); ++o) {
    const commande c = t.commandes[o];
    if (c.genre == GENRE_SPECTACLE && designe(c.numero, t.finspect) && c.categorie >= 'a' &&
        c.categorie <= 'c')
      (*places)[c.numero][c.categorie - 'a'] += c.nbplaces;
  }
  for (int32_t s = 0; designe(s, t.finspect); ++s) {
    const spectacle& sp = t.spectacles[s];
    const std::pair<int32_t, int32_t> sieges[3] = {
        {sp.restea, sp.totala}, {sp.resteb, sp.totalb}, {sp.restec, sp.totalc}};
    for (int k = 0; k < 3; ++k) {
      const std::string type(1, static_cast<char>('a' + k));
      const auto [reste, total] = sieges[k];
      const std::string debut = enregistrement(SPECT, s) + " : reste" + type + " = " + n(reste);
      if (j.lue[COMM]) {
        const int64_t pris = (*places)[s][k];
        if (reste != int64_t{total} - pris)
          r.probleme(debut + " au lieu de " + n(int64_t{total} - pris) + " (total" + type +
                     " = " + n(total) + " moins " + n(pris) + " places commandees)");
      }
      if (reste < 0) r.probleme(debut + ", en dessous de 0");
    }
  }
}

void comites(const JeuLu& j, Recueil& r) {
  const Tables& t = *j.t;
  for (int32_t c = 0; designe(c, t.fince); ++c) {
    const comite& ce = t.comites[c];
    const std::string debut = enregistrement(CE, c) + " : ";
    const int32_t nb = ce.nbcomm;
    if (nb < 0 || nb > CAPACITE) {
      r.probleme(debut + "nbcomm = " + n(nb) + ", hors de 0 a " + n(CAPACITE));
      continue;
    }
    const std::vector<int32_t> tient(ce.listecomm, ce.listecomm + nb);
    if (j.compte_connu(COMM))
      for (int32_t k = 0; k < nb; ++k)
        if (!designe(tient[k], j.comptes[COMM]))
          r.probleme(debut + "listecomm[" + n(k) + "] = " + n(tient[k]) +
                     " ne designe aucune commande (fincomm = " + n(j.comptes[COMM]) + ")");
    if (!j.lue[COMM]) continue;
    std::vector<int32_t> siennes;
    for (int32_t o = 0; designe(o, t.fincomm); ++o)
      if (t.commandes[o].ce == c) siennes.push_back(o);
    if (tient != siennes)
      r.probleme(debut + "listecomm tient " + liste(tient) + " au lieu de " + liste(siennes) +
                 ", ses commandes dans l ordre croissant");
  }
}

std::string aucun_comite(const JeuLu& j, int32_t ce) {
  return "ce = " + n(ce) + " ne designe aucun comite (fince = " + n(j.comptes[CE]) + ")";
}

void commandes(const JeuLu& j, Recueil& r) {
  const Tables& t = *j.t;
  for (int32_t o = 0; designe(o, t.fincomm); ++o) {
    const commande c = t.commandes[o];
    const std::string debut = enregistrement(COMM, o) + " : ";
    if (j.compte_connu(CE) && !designe(c.ce, j.comptes[CE]))
      r.probleme(debut + aucun_comite(j, c.ce));
    if (c.genre == GENRE_SPECTACLE) {
      if (j.compte_connu(SPECT) && !designe(c.numero, j.comptes[SPECT]))
        r.probleme(debut + "numero = " + n(c.numero) +
                   " ne designe aucun spectacle (finspect = " + n(j.comptes[SPECT]) + ")");
    } else if (c.genre == GENRE_SORTIE) {
      if (j.compte_connu(SORT) && !designe(c.numero, j.comptes[SORT]))
        r.probleme(debut + "numero = " + n(c.numero) +
                   " ne designe aucune sortie (finsort = " + n(j.comptes[SORT]) + ")");
    } else {
      r.probleme(debut + "genre = " + n(c.genre) + ", ni 1 (spectacle) ni 2 (sortie)");
    }
    if (c.categorie < 'a' || c.categorie > 'c') {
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
    const std::string debut = enregistrement(COMM, o) + " : nbplaces = " + n(c.nbplaces);
    if (c.genre == GENRE_SORTIE) {
      if (c.nbplaces != 1) r.note(debut + " pour une sortie, au lieu de 1");
    } else if (c.nbplaces <= 0) {
      r.note(debut + ", aucune place commandee");
    }
  }
}

// The slots of a council list past its count are 0 in every set the
// program writes.
void notes_comites(const JeuLu& j, Recueil& r) {
  const Tables& t = *j.t;
  for (int32_t c = 0; designe(c, t.fince); ++c) {
    const comite& ce = t.comites[c];
    const int32_t nb = ce.nbcomm;
    if (nb < 0 || nb > CAPACITE) continue;  // a problem of its own
    int32_t premiere = -1;
    int32_t nonnulles = 0;
    for (int32_t k = nb; k < CAPACITE; ++k) {
      if (ce.listecomm[k] == 0) continue;
      if (premiere < 0) premiere = k;
      ++nonnulles;
    }
    if (nonnulles > 0)
      r.note(enregistrement(CE, c) + " : " + n(nonnulles) +
             " case(s) de listecomm au-dela de nbcomm = " + n(nb) +
             " ne valent pas 0, la premiere listecomm[" + n(premiere) +
             "] = " + n(ce.listecomm[premiere]));
  }
}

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
  const auto controle_texte = [&](const std::string& quoi, const char* champ, const texte& v) {
    if (!utf8_valide(lecturetexte(v)))
      r.note(quoi + " : " + champ +
             " n est pas de l UTF-8 valide, exporter le convertit depuis --encodage (cp850 par "
             "defaut)");
  };
  for (int32_t s = 0; designe(s, t.finspect); ++s) {
    controle_texte(enregistrement(SPECT, s), "nom", t.spectacles[s].nom);
    controle_texte(enregistrement(SPECT, s), "lieu", t.spectacles[s].lieu);
  }
  for (int32_t c = 0; designe(c, t.fince); ++c) {
    controle_texte(enregistrement(CE, c), "nom", t.comites[c].nom);
    controle_texte(enregistrement(CE, c), "adresse", t.comites[c].adresse);
    controle_texte(enregistrement(CE, c), "ville", t.comites[c].ville);
  }
  for (int32_t o = 0; designe(o, t.finsort); ++o) {
    controle_texte(enregistrement(SORT, o), "nom", t.sorties[o].nom);
    controle_texte(enregistrement(SORT, o), "lieu", t.sorties[o].lieu);
  }
}

}  // namespace

std::vector<Constat> verifie(const JeuLu& j) {
  std::vector<Constat> constats;
  Recueil r(constats);
  if (j.refus) r.probleme(j.refus->nom + " : " + cause(j.refus->code) + ", un chargement le refuse");
  fichier(j, NB_TABLES, r);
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
