// The save history on the in-memory disk: what a save keeps of the set it
// replaces, the retention rule over a simulated calendar, a damaged
// generation, a restore and its undo, and a restore cut at every
// operation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>

#include "model/table_memory.h"
#include "store/file_error.h"
#include "store/history.h"
#include "store/save_and_load.h"
#include "support/data_dir.h"
#include "support/simulated_disk.h"
#include "support/tables_fixture.h"

namespace {

const Fichiers F = fichiers_dans("Informatique/Kelvora/");
const std::string H = std::string(DOSSIER_HISTORIQUE) + "/";

// Tables whose records are all bytes v, with these counts.
std::unique_ptr<Tables> tables(int32_t comites, char v = 'a') {
  auto t = tables_vides();
  const int32_t c[NB_TABLES] = {1, comites, 2, 0, 1};
  const auto comptes = comptes_de(*t);
  for (int i = 0; i < NB_TABLES; ++i) {
    *comptes[i] = c[i];
    std::memset(debut_table(*t, i), v, static_cast<size_t>(c[i]) * taille_enregistrement(i));
  }
  return t;
}

// The six files as a save of t writes them, under prefix.
Etat jeu(const Tables& t, const std::string& prefixe = "") {
  Etat e;
  const auto comptes = comptes_de(t);
  for (int i = 0; i < NB_TABLES; ++i)
    e[prefixe + nom_fichier(i)].octets =
        std::string(debut_table(t, i), static_cast<size_t>(*comptes[i]) * taille_enregistrement(i));
  e[prefixe + nom_fichier(INDEX_NOMBRES)].octets =
      nombres(t.finspect, t.fince, t.fincomm, t.finfact, t.finsort);
  return e;
}

// The data files alone, their contents.
std::map<std::string, std::string> octets(const Etat& e, const std::string& prefixe = "") {
  std::map<std::string, std::string> r;
  for (int i = 0; i < NB_FICHIERS; ++i) {
    const auto f = e.find(prefixe + nom_fichier(i));
    r[nom_fichier(i)] = f == e.end() ? "<absent>" : f->second.octets;
  }
  return r;
}

// The generation folders under historique/.
std::vector<std::string> generations(const Etat& e) {
  std::vector<std::string> r;
  for (const auto& [chemin, entree] : e)
    if (entree.dossier && chemin.starts_with(H) && chemin.find('/', H.size()) == std::string::npos)
      r.push_back(chemin.substr(H.size()));
  return r;
}

Manifeste manifeste(const Etat& e, const std::string& g) {
  Manifeste m{};
  const std::string& o = e.at(H + g + "/" + NOM_MANIFESTE).octets;
  EXPECT_EQ(o.size(), sizeof m);
  std::memcpy(&m, o.data(), std::min(o.size(), sizeof m));
  return m;
}

}  // namespace

TEST(History, WhatASaveKeeps) {
  const auto a = tables(1, 'a'), b = tables(2, 'b');
  // Links refused, as on FAT; and a disk that fills once the copies start.
  auto sans_liens = [](const std::string& op) { return op.starts_with("lie ") ? EPERM : 0; };
  auto plein = [](bool* copie) {
    return [copie](const std::string& op) {
      if (op.starts_with("lie ")) {
        *copie = true;
        return EPERM;
      }
      return *copie && op == "ecrit" ? ENOSPC : 0;
    };
  };
  bool copie = false;
  const struct {
    const char* cas;
    const Tables* avant;  // none: an empty directory
    const Tables* nouvelles;
    std::function<int(const std::string&)> refuse;
    Conservation::Issue issue;
    int err;
  } cas[] = {
      {"a first save", nullptr, b.get(), {}, Conservation::RIEN, 0},
      {"a change", a.get(), b.get(), {}, Conservation::GARDEE, 0},
      {"no change", a.get(), a.get(), {}, Conservation::INCHANGE, 0},
      {"links refused", a.get(), b.get(), sans_liens, Conservation::GARDEE, 0},
      {"no space", a.get(), b.get(), plein(&copie), Conservation::NON_GARDEE, ENOSPC},
  };
  for (const auto& c : cas) {
    DisqueSimule d(c.avant ? jeu(*c.avant) : Etat{});
    d.refuse = c.refuse;
    const Conservation k = enregistrer(*c.nouvelles, F, d);
    const Etat e = d.etat();
    // The save is whole whatever the history did.
    EXPECT_EQ(octets(e), octets(jeu(*c.nouvelles))) << c.cas;
    EXPECT_EQ(k.issue, c.issue) << c.cas;
    EXPECT_EQ(k.err, c.err) << c.cas;
    const std::vector<std::string> g = generations(e);
    if (c.issue != Conservation::GARDEE) {
      EXPECT_TRUE(g.empty()) << c.cas << ": nothing is left of a generation not kept";
      continue;
    }
    ASSERT_EQ(g, std::vector<std::string>{nom_pour(d.heure)}) << c.cas;
    EXPECT_EQ(k.generation, g[0]) << c.cas;
    EXPECT_EQ(octets(e, H + g[0] + "/"), octets(jeu(*c.avant))) << c.cas;
    const Manifeste m = manifeste(e, g[0]);
    EXPECT_TRUE(manifeste_valide(m)) << c.cas;
    EXPECT_EQ(m.heure, d.heure) << c.cas;
    EXPECT_EQ(m.comptes[INDEX_COMITES], c.avant->fince) << c.cas;
  }
}

// A second save in the same second takes the next name; a folder of the
// history without a sound manifest is removed by the next save, as the
// generation whose files no longer match their manifest; what is not a
// name of the history's own is never touched.
TEST(History, DamagedGenerationsGoAndForeignNamesStay) {
  DisqueSimule d(jeu(*tables(1, 'a')));
  enregistrer(*tables(2, 'b'), F, d);
  enregistrer(*tables(3, 'c'), F, d);
  const std::string g = nom_pour(d.heure);
  ASSERT_EQ(generations(d.etat()), (std::vector<std::string>{g, g + ".2"}));

  Etat e = d.etat();
  e[H + g + "/" + NOM_MANIFESTE].octets[40] ^= 1;  // a count changed: the CRC no longer checks
  e[H + g + ".2/" + nom_fichier(0)].octets += "x";    // a file longer than its manifest says
  e[H + "2030-01-01_00-00-00/fspectacles.txt"].octets = "interrompue";  // no manifest
  e[H + "a-moi/" + NOM_MANIFESTE].octets = "rien";
  e[H + "notes.txt"].octets = "mes notes";
  DisqueSimule suite(e);
  {
    Descripteur racine;
    ASSERT_EQ(suite.ouvre_dossier(F.dossier, racine), 0);
    std::vector<Generation> vues;
    ASSERT_EQ(lis_historique(suite, racine.fd(), vues), 0);
    ASSERT_EQ(vues.size(), 3u);
    for (const Generation& v : vues) EXPECT_FALSE(v.saine) << v.nom;
  }

  suite.heure = d.heure + 1;
  EXPECT_EQ(enregistrer(*tables(4, 'd'), F, suite).issue, Conservation::GARDEE);
  const Etat apres = suite.etat();
  EXPECT_EQ(generations(apres), (std::vector<std::string>{nom_pour(suite.heure), "a-moi"}))
      << "the damaged ones removed, the new one made";
  EXPECT_EQ(apres.at(H + "notes.txt").octets, "mes notes");
  EXPECT_EQ(apres.at(H + "a-moi/" + NOM_MANIFESTE).octets, "rien");
}

// Three saves a day over 45 days: after each, the last 20 generations
// and the last one of each of the 30 days before today stand, no other.
TEST(History, RetentionOverACalendar) {
  DisqueSimule d(jeu(*tables(0)));
  const int64_t debut = d.heure - (d.heure % 86400) + 8 * 3600;  // 08:00 UTC
  std::vector<std::string> faites;  // newest first
  for (int jour = 0; jour < 45; ++jour) {
    for (int h : {0, 4, 8}) {
      d.heure = debut + jour * 86400 + h * 3600;
      const Conservation k = enregistrer(*tables(static_cast<int32_t>(faites.size() % 500 + 1)), F, d);
      ASSERT_EQ(k.issue, Conservation::GARDEE) << jour;
      faites.insert(faites.begin(), k.generation);
    }
    std::set<std::string> attendues(faites.begin(), faites.begin() + std::min<size_t>(20, faites.size()));
    std::set<std::string> jours_vus;
    const std::string aujourdhui = nom_pour(d.heure).substr(0, 10);
    std::set<std::string> trente;
    for (int k = 1; k <= 30; ++k) trente.insert(nom_pour(d.heure - k * 86400).substr(0, 10));
    for (const std::string& g : faites) {
      const std::string j = g.substr(0, 10);
      if (jours_vus.insert(j).second && trente.count(j)) attendues.insert(g);
    }
    const std::vector<std::string> g = generations(d.etat());
    EXPECT_EQ(std::set<std::string>(g.begin(), g.end()), attendues) << "day " << jour;
  }
  EXPECT_EQ(generations(d.etat()).size(), 20u + 30u - 6u);  // today's 3 and the 2 days before in the 20 last
}

TEST(History, ARestoreCanBeUndone) {
  const auto a = tables(1, 'a'), b = tables(2, 'b');
  DisqueSimule d(jeu(*a));
  enregistrer(*b, F, d);
  const std::string ga = nom_pour(d.heure);
  d.heure += 60;
  const Restauration r = restaurer(ga, F, d);
  ASSERT_EQ(r.issue, Restauration::FAITE);
  ASSERT_EQ(r.conservation.issue, Conservation::GARDEE);
  EXPECT_EQ(octets(d.etat()), octets(jeu(*a)));
  const std::string gb = r.conservation.generation;
  EXPECT_EQ(octets(d.etat(), H + gb + "/"), octets(jeu(*b)));
  d.heure += 60;
  ASSERT_EQ(restaurer(gb, F, d).issue, Restauration::FAITE);
  EXPECT_EQ(octets(d.etat()), octets(jeu(*b)));

  EXPECT_EQ(restaurer("2000-01-01_00-00-00", F, d).issue, Restauration::INCONNUE);
  EXPECT_EQ(restaurer("../..", F, d).issue, Restauration::INCONNUE);
  Etat e = d.etat();
  e[H + ga + "/" + nom_fichier(1)].octets[0] ^= 1;
  DisqueSimule abimee(e);
  EXPECT_EQ(restaurer(ga, F, abimee).issue, Restauration::ABIMEE);
  EXPECT_EQ(abimee.etat(), e) << "nothing written";
}

// A restore never loses the set it replaces: when that set cannot be
// kept, the restore stops before its commit point.
TEST(History, ARestoreThatCannotKeepTheCurrentSetStops) {
  DisqueSimule d(jeu(*tables(1, 'a')));
  enregistrer(*tables(2, 'b'), F, d);
  const std::string g = nom_pour(d.heure);
  const Etat avant = d.etat();
  d.refuse = [](const std::string& op) { return op.starts_with("lie ") ? ENOSPC : 0; };
  try {
    restaurer(g, F, d);
    ADD_FAILURE() << "restored";
  } catch (const ArretFichier& a) {
    EXPECT_EQ(a.code, CODE_DISQUE_PLEIN);
    EXPECT_EQ(a.ou, emplacement(Action::ENREGISTRE, 0, Etape::HISTORIQUE));
    EXPECT_EQ(a.reste, Reste::ANNULE);
  }
  EXPECT_EQ(d.etat(), avant);
}

// A restore crashed or cut at each of its operations: after the next
// open, the set before it or the restored set stands, and every sound
// generation still holds its set, the one before the restore among them
// once the restored set stands.
TEST(History, EveryCutOfARestoreLeavesOneSetAndSoundGenerations) {
  const auto a = tables(1, 'a'), b = tables(2, 'b');
  DisqueSimule depart(jeu(*a));
  enregistrer(*b, F, depart);
  const std::string ga = nom_pour(depart.heure);
  const Etat avant = depart.etat();
  depart.heure += 60;
  DisqueSimule propre(avant);
  propre.heure = depart.heure;
  ASSERT_EQ(restaurer(ga, F, propre).issue, Restauration::FAITE);
  const int total = propre.operations();

  auto verifie = [&](const Etat& reste, const std::string& ici) {
    DisqueSimule s(reste);
    auto t = tables_vides();
    try {
      charger(*t, F, s);
    } catch (const ArretFichier& a) {
      ADD_FAILURE() << ici << ": the next open stops with " << a.code;
      return;
    }
    const auto donnees = octets(s.etat());
    const bool restaure = donnees == octets(jeu(*a));
    EXPECT_TRUE(restaure || donnees == octets(jeu(*b))) << ici << ": neither set";
    bool garde_b = false;
    for (const std::string& g : generations(s.etat())) {
      const Etat e = s.etat();
      if (!e.count(H + g + "/" + NOM_MANIFESTE)) continue;
      Manifeste m = manifeste(e, g);
      if (!manifeste_valide(m)) continue;
      const auto o = octets(e, H + g + "/");
      EXPECT_TRUE(o == octets(jeu(*a)) || o == octets(jeu(*b))) << ici << ": generation " << g;
      garde_b = garde_b || o == octets(jeu(*b));
    }
    if (restaure) {
      EXPECT_TRUE(garde_b) << ici << ": the set replaced is lost";
    }
  };
  for (int n = 1; n <= total; ++n) {
    const std::string ici = "operation " + std::to_string(n) + " (" + propre.trace()[n - 1] + ")";
    DisqueSimule d(avant);
    d.heure = depart.heure;
    d.plante_a(n);
    EXPECT_THROW(restaurer(ga, F, d), Plantage) << ici;
    verifie(d.etat(), ici + ", crashed");
    for (const Etat& reste : d.coupures()) verifie(reste, ici + ", power cut");
  }
}
