// Save, load and the recovery of an interrupted save, on the in-memory
// disk, cut at every file operation: the operation fails, or the process
// stops there, or the power is cut there and what no flush made durable
// is lost. After the next open the earlier set or the new set must stand
// whole, with nothing else in the directory.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <random>

#include "store/save_and_load.h"
#include "store/file_error.h"
#include "model/table_memory.h"
#include "store/history.h"
#include "store/save_names.h"
#include "support/data_dir.h"
#include "support/simulated_disk.h"
#include "support/tables_fixture.h"

namespace {

const Fichiers F = fichiers_dans("Informatique/Kelvora/");
using Comptes = std::array<int32_t, 5>;

const std::vector<Annonce> TERMINE = {Annonce::ENREGISTREMENT_TERMINE};

std::unique_ptr<Tables> tables_pour(Comptes c, unsigned graine) {
  auto t = tables_vides();
  std::mt19937 alea(graine);
  for (int i = 0; i < NB_TABLES; ++i) {
    char* o = debut_table(*t, i);
    for (size_t k = 0; k < c[i] * taille_enregistrement(i); ++k) o[k] = static_cast<char>(alea());
  }
  const auto comptes = comptes_de(*t);
  for (int i = 0; i < NB_TABLES; ++i) *comptes[i] = c[i];
  return t;
}

Comptes comptes(const Tables& t) { return {t.finspect, t.fince, t.fincomm, t.finfact, t.finsort}; }

// The six files as a save of these tables writes them; over sur, each
// keeps the mode of the file it replaces, and a new one is 0600.
Etat jeu_de(const Tables& t, const Etat* sur = nullptr) {
  Etat e;
  for (int i = 0; i < NB_TABLES; ++i)
    e[nom_fichier(i)].octets =
        std::string(debut_table(t, i), *comptes_de(t)[i] * taille_enregistrement(i));
  const Comptes c = comptes(t);
  e[nom_fichier(INDEX_NOMBRES)].octets = nombres(c[0], c[1], c[2], c[3], c[4]);
  if (sur)
    for (auto& [nom, entree] : e) entree.droits = sur->count(nom) ? sur->at(nom).droits : 0600;
  return e;
}

// A stop's code and what it says it left (the shell's tests hold the
// words); no name of the save's stands in the way here.
struct Stop {
  int code = 0;
  Reste reste = Reste::RIEN_A_DIRE;
};

template <class F>
Stop stop_de(F&& action) {
  try {
    action();
  } catch (const ArretFichier& a) {
    EXPECT_FALSE(a.obstacle);
    return Stop{a.code, a.reste};
  }
  return Stop{};
}

enum class Jeu { AVANT, APRES, AUTRE };

// The two sets of one case and what a load of each gives.
struct Cas {
  const char* nom;
  Etat avant, apres;
  std::optional<Comptes> comptes_avant;  // none: no files before
  Comptes comptes_apres;
  std::shared_ptr<const Tables> nouvelles;  // what the save writes
};

// The next open, a load, on what a cut left: which set then stands, whole
// and alone in the directory, and is what the load read.
Jeu ouvre(const Etat& reste, const Cas& c) {
  DisqueSimule d(reste);
  auto u = tables_vides();
  const Stop s = stop_de([&] { charger(*u, F, d); });
  const Etat e = sans_historique(d.etat());
  if (e == c.apres && s.code == 0 && comptes(*u) == c.comptes_apres) return Jeu::APRES;
  if (e == c.avant &&
      (c.comptes_avant ? s.code == 0 && comptes(*u) == *c.comptes_avant : s.code == CODE_ABSENT))
    return Jeu::AVANT;
  return Jeu::AUTRE;
}

std::vector<Cas> les_cas() {
  struct {
    const char* nom;
    std::optional<Comptes> avant;
    Comptes apres;
  } def[] = {{"a first save", std::nullopt, {2, 1, 3, 1, 2}},
             {"a growing set", Comptes{1, 1, 1, 1, 1}, {3, 2, 4, 2, 3}},
             {"a shrinking set", Comptes{4, 3, 4, 3, 4}, {1, 0, 2, 0, 1}}};
  std::vector<Cas> r;
  unsigned graine = 1;
  for (const auto& d : def) {
    std::shared_ptr<const Tables> nouvelles = tables_pour(d.apres, graine + 1);
    Cas c{d.nom, {}, {}, d.avant, d.apres, nouvelles};
    if (d.avant) c.avant = jeu_de(*tables_pour(*d.avant, graine));
    c.apres = jeu_de(*nouvelles, &c.avant);
    graine += 2;
    r.push_back(std::move(c));
  }
  return r;
}

// The generations of the history that a cut left with a sound manifest,
// each of which must hold the earlier set byte for byte (a folder without
// one is no generation); -1 when one does not.
int generations_saines(const Etat& e, const Cas& c) {
  int saines = 0;
  const std::string h = std::string(DOSSIER_HISTORIQUE) + "/";
  for (const auto& [chemin, entree] : e) {
    const std::string fin = std::string("/") + NOM_MANIFESTE;
    if (chemin.compare(0, h.size(), h) != 0 || !chemin.ends_with(fin)) continue;
    Manifeste m;
    if (entree.octets.size() != sizeof m) continue;
    std::memcpy(&m, entree.octets.data(), sizeof m);
    if (!manifeste_valide(m)) continue;
    const std::string generation = chemin.substr(0, chemin.size() - fin.size() + 1);
    for (int i = 0; i < NB_FICHIERS; ++i) {
      const auto f = e.find(generation + nom_fichier(i));
      if (f == e.end() || !c.avant.count(nom_fichier(i)) ||
          f->second.octets != c.avant.at(nom_fichier(i)).octets)
        return -1;
    }
    ++saines;
  }
  return saines;
}

// Where the history works in a save's trace (numbers from 1): after the
// flush that puts the seven new names on disk, once the seven files were
// written, and before the commit point; then after the flush of the
// renames, before the commit record is removed. Its failures never stop
// the save.
bool operation_historique(const DisqueSimule& d, int n, int valide) {
  const auto& t = d.trace();
  const int total = static_cast<int>(t.size());
  auto suivante = [&](int depuis, const std::string& quoi) {
    for (int k = depuis; k <= total; ++k)
      if (t[k - 1] == quoi) return k;
    return total + 1;
  };
  int ecrits = 0, k = 1;
  for (; k <= total && ecrits < NB_FICHIERS + 1; ++k) ecrits += t[k - 1] == "lance_ecriture";
  const int debut = suivante(k, "synchronise dossier") + 1;
  const int fin = suivante(valide, std::string("supprime ") + nom_journal());
  int renomme = valide;
  for (int j = valide; j < fin; ++j)
    if (t[j - 1].starts_with("renomme ") && t[j - 1].find(".nouveau ") != std::string::npos)
      renomme = j;
  const int nettoie = suivante(renomme, "synchronise dossier") + 1;
  return (n >= debut && n < valide) || (n >= nettoie && n < fin);
}

// The number (from 1) of the operation that commits a save: the commit
// record renamed into place.
int engagement(const DisqueSimule& d) {
  const std::string rename =
      "renomme " + nom_temporaire(nom_journal()) + " " + std::string(nom_journal());
  const auto& t = d.trace();
  for (size_t k = 0; k < t.size(); ++k)
    if (t[k] == rename) return static_cast<int>(k + 1);
  return 0;
}

}  // namespace

TEST(SaveJournal, EveryCutOfASaveEndsWithTheEarlierOrTheNewSetWhole) {
  int points = 0, coupures = 0;
  for (const Cas& c : les_cas()) {
    const Tables& nouvelles = *c.nouvelles;
    DisqueSimule propre(c.avant);
    enregistrer(nouvelles, F, propre, {}, propre.rapport());
    ASSERT_EQ(sans_historique(propre.etat()), c.apres) << c.nom;
    EXPECT_TRUE(propre.annonces().empty()) << c.nom;
    // A set replaced is kept: one generation, of the earlier set.
    const int gardees = c.comptes_avant ? 1 : 0;
    EXPECT_EQ(generations_saines(propre.etat(), c), gardees) << c.nom;
    const int total = propre.operations();
    const int valide = engagement(propre);
    ASSERT_GT(valide, 0) << c.nom;

    for (int n = 1; n <= total; ++n) {
      const std::string ici = std::string(c.nom) + ", operation " + std::to_string(n) + " (" +
                              propre.trace()[n - 1] + ")";
      const Jeu attendu = n <= valide ? Jeu::AVANT : Jeu::APRES;
      ++points;
      {
        DisqueSimule d(c.avant);
        d.echoue_a(n, EIO);
        const Stop s = stop_de([&] { enregistrer(nouvelles, F, d); });
        if (s.code == 0) {
          // Only the head start of a write-back, and the history, may
          // fail unseen.
          if (propre.trace()[n - 1] != "lance_ecriture") {
            EXPECT_TRUE(operation_historique(propre, n, valide)) << ici;
          }
          EXPECT_EQ(sans_historique(d.etat()), c.apres) << ici;
          EXPECT_GE(generations_saines(d.etat(), c), 0) << ici;
        } else {
          EXPECT_EQ(s.code, CODE_MATERIEL) << ici;
          EXPECT_EQ(s.reste, n <= valide ? Reste::ANNULE : Reste::INACHEVE) << ici;
          if (n <= valide) {
            EXPECT_EQ(sans_historique(d.etat()), c.avant) << ici << ": something left";
          }
          EXPECT_EQ(ouvre(d.etat(), c), attendu) << ici << ", failed";
          EXPECT_EQ(generations_saines(d.etat(), c), n <= valide ? 0 : gardees) << ici;
        }
      }
      DisqueSimule d(c.avant);
      d.plante_a(n);
      EXPECT_THROW(enregistrer(nouvelles, F, d), Plantage) << ici;
      EXPECT_EQ(ouvre(d.etat(), c), attendu) << ici << ", crashed";
      const int apres_plantage = generations_saines(d.etat(), c);
      EXPECT_GE(apres_plantage, 0) << ici << ", crashed";
      if (n > valide) {
        EXPECT_EQ(apres_plantage, gardees) << ici << ", crashed";
      }
      for (const Etat& reste : d.coupures()) {
        ++coupures;
        const Jeu j = ouvre(reste, c);
        EXPECT_NE(j, Jeu::AUTRE) << ici << ", power cut";
        const int saines = generations_saines(reste, c);
        EXPECT_GE(saines, 0) << ici << ", power cut";
        if (n <= valide) {
          EXPECT_EQ(j, Jeu::AVANT) << ici << ", power cut before the commit";
        } else if (n > valide + 1) {
          EXPECT_EQ(j, Jeu::APRES) << ici << ", power cut after the commit";
        }
        if (j == Jeu::APRES) {
          EXPECT_EQ(saines, gardees) << ici << ", power cut, the new set";
        }
      }
    }
  }
  RecordProperty("points", points);
  RecordProperty("coupures", coupures);
}

// What the caller gives a save to do at its end runs once the new set
// stands whole, before a signal that came after the commit point is
// delivered, and never after a failed save.
TEST(SaveJournal, WhatFollowsASaveRunsBeforeAHeldSignal) {
  static volatile sig_atomic_t recu = 0;
  struct sigaction sa, avant;
  std::memset(&sa, 0, sizeof sa);
  sa.sa_handler = [](int) { recu = 1; };
  sigemptyset(&sa.sa_mask);
  ASSERT_EQ(sigaction(SIGTERM, &sa, &avant), 0);
  const Cas c = les_cas().front();
  DisqueSimule d(c.avant);
  int fait = 0;
  enregistrer(*c.nouvelles, F, d, [&] {
    ++fait;
    EXPECT_EQ(d.etat(), c.apres);
    raise(SIGTERM);
    EXPECT_EQ(recu, 0) << "delivered before the end of the save";
  });
  EXPECT_EQ(fait, 1);
  EXPECT_EQ(recu, 1);
  sigaction(SIGTERM, &avant, nullptr);

  for (int n = 1; n <= d.operations(); ++n) {
    DisqueSimule e(c.avant);
    e.echoue_a(n, EIO);
    bool appele = false;
    const Stop s = stop_de([&] { enregistrer(*c.nouvelles, F, e, [&] { appele = true; }); });
    EXPECT_EQ(appele, s.code == 0) << "operation " << n;
  }
}

TEST(SaveJournal, EveryCutOfALoadLeavesTheSetAsItWas) {
  int points = 0;
  for (const Cas& c : les_cas()) {
    DisqueSimule propre(c.apres);
    auto t = tables_vides();
    charger(*t, F, propre);
    ASSERT_EQ(comptes(*t), c.comptes_apres);
    for (int n = 1; n <= propre.operations(); ++n) {
      const std::string ici = std::string(c.nom) + ", operation " + std::to_string(n) + " (" +
                              propre.trace()[n - 1] + ")";
      DisqueSimule d(c.apres);
      d.echoue_a(n, EIO);
      const Stop s = stop_de([&] { charger(*t, F, d); });
      EXPECT_EQ(s.code, CODE_MATERIEL) << ici;
      EXPECT_EQ(s.reste, Reste::RIEN_A_DIRE) << ici;
      EXPECT_EQ(d.etat(), c.apres) << ici;
      DisqueSimule p(c.apres);
      p.plante_a(n);
      EXPECT_THROW(charger(*t, F, p), Plantage) << ici;
      EXPECT_EQ(p.etat(), c.apres) << ici;
      EXPECT_EQ(p.coupures(), std::vector<Etat>{c.apres}) << ici;
      ++points;
    }
  }
  RecordProperty("points", points);
}

// A save stopped after its commit point, at three places: before any file
// is renamed, halfway, and with only the record left to remove. The
// recovery of the next open, a load or a save of yet other tables, is then
// cut at each of its operations: after the open after that, the new set
// stands whole, or, when the opener was a save that reached its own
// commit point, that save's set.
TEST(SaveJournal, EveryCutOfARecoveryEndsWithTheNewSetWhole) {
  int points = 0, coupures = 0;
  const std::shared_ptr<const Tables> autres = tables_pour({1, 2, 1, 2, 1}, 99);
  for (const Cas& c : les_cas()) {
    const Tables& nouvelles = *c.nouvelles;
    DisqueSimule propre(c.avant);
    enregistrer(nouvelles, F, propre);
    const int valide = engagement(propre);
    for (const bool enregistre : {false, true}) {
      auto t = tables_vides();
      auto ouvre_par = [&](DisqueSimule& d) {
        if (enregistre)
          enregistrer(*autres, F, d, {}, d.rapport());
        else
          charger(*t, F, d, d.rapport());
      };
      // What the opener leaves: the new set, then, for a save, its own.
      const Cas suite = enregistre ? Cas{c.nom, c.apres, jeu_de(*autres, &c.apres), comptes(nouvelles),
                                         comptes(*autres), autres}
                                   : c;
      auto bien = [&](Jeu j) { return j == Jeu::APRES || (enregistre && j == Jeu::AVANT); };
      for (int arret : {valide + 2, valide + 5, propre.operations()}) {
        DisqueSimule interrompu(c.avant);
        interrompu.plante_a(arret);
        EXPECT_THROW(enregistrer(nouvelles, F, interrompu), Plantage);
        const Etat depart = interrompu.etat();
        ASSERT_NE(depart, c.apres) << c.nom << ": the record is left";

        DisqueSimule reprise(depart);
        ouvre_par(reprise);
        EXPECT_EQ(sans_historique(reprise.etat()), suite.apres) << c.nom << " " << arret;
        EXPECT_EQ(reprise.annonces(), TERMINE) << c.nom << " " << arret;
        // The record read and closed: from then on a stop says what is left.
        const auto& trace = reprise.trace();
        const int lu =
            static_cast<int>(std::find(trace.begin(), trace.end(), "ferme") - trace.begin()) + 1;
        for (int n = 1; n <= reprise.operations(); ++n) {
          const std::string ici = std::string(c.nom) + (enregistre ? ", a save" : ", a load") +
                                  ", stopped at " + std::to_string(arret) +
                                  ", recovery operation " + std::to_string(n) + " (" +
                                  reprise.trace()[n - 1] + ")";
          DisqueSimule d(depart);
          d.echoue_a(n, EIO);
          const Stop s = stop_de([&] { ouvre_par(d); });
          // Once the record is gone the recovery is done and said so; what
          // fails after is the opener's own work. A save that stops says
          // what it leaves, as always.
          const bool journal = d.etat().count(nom_journal()) > 0;
          if (s.code == 0) {
            // Only the head start of a write-back, and a save's history,
            // may fail unseen.
            if (reprise.trace()[n - 1] != "lance_ecriture") {
              EXPECT_TRUE(enregistre && operation_historique(reprise, n, engagement(reprise)))
                  << ici;
            }
            EXPECT_EQ(sans_historique(d.etat()), suite.apres) << ici;
          } else if (n <= lu) {
            EXPECT_EQ(s.code, CODE_MATERIEL) << ici;
            EXPECT_EQ(s.reste, enregistre ? Reste::ANNULE : Reste::RIEN_A_DIRE) << ici;
          } else if (journal) {
            EXPECT_EQ(s.code, CODE_MATERIEL) << ici;
            EXPECT_EQ(s.reste, Reste::INACHEVE) << ici;
          } else {
            EXPECT_EQ(s.code, CODE_MATERIEL) << ici;
            EXPECT_EQ(d.annonces(), TERMINE) << ici;
            if (enregistre) {
              EXPECT_EQ(s.reste, Reste::ANNULE) << ici;
            }
          }
          EXPECT_TRUE(bien(ouvre(d.etat(), suite))) << ici << ", failed";

          DisqueSimule p(depart);
          p.plante_a(n);
          EXPECT_THROW(ouvre_par(p), Plantage) << ici;
          EXPECT_TRUE(bien(ouvre(p.etat(), suite))) << ici << ", crashed";
          ++points;
          for (const Etat& reste : p.coupures()) {
            ++coupures;
            EXPECT_TRUE(bien(ouvre(reste, suite))) << ici << ", power cut";
          }
        }
      }
    }
  }
  RecordProperty("points", points);
  RecordProperty("coupures", coupures);
}
