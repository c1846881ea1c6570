// What the open of the data does with what a save left: a commit record
// that does not check, a file that matches neither set, a name in the way
// of the save's temporaries; and the signals held from the commit point.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>

#include "store/commit_record.h"
#include "store/save_and_load.h"
#include "store/file_error.h"
#include "store/save_names.h"
#include "support/data_dir.h"
#include "support/simulated_disk.h"
#include "support/tables_fixture.h"

namespace {

const Fichiers F = fichiers_dans("Informatique/Kelvora/");

std::unique_ptr<Tables> tables(int32_t n) {
  auto t = tables_vides();
  for (int32_t i = 0; i < n; ++i) {
    spectacle s{};
    s.jour = i + 1;
    inscrirespect(*t, s);
  }
  return t;
}

// A set saved from tables(1), then a save of tables(3) stopped right
// after its commit point: the record stands, no file renamed yet.
Etat interrompu() {
  DisqueSimule d;
  enregistrer(*tables(1), F, d);
  const Etat avant = d.etat();
  DisqueSimule propre(avant);
  enregistrer(*tables(3), F, propre);
  const auto& t = propre.trace();
  int n = 0;
  while (t[n] != "renomme " + nom_temporaire(nom_journal()) + " " + nom_journal()) ++n;
  DisqueSimule p(avant);
  p.plante_a(n + 3);  // after the rename and the flush that commit
  EXPECT_THROW(enregistrer(*tables(3), F, p), Plantage);
  return p.etat();
}

// What a stop tells of the data, for the user's lines (the shell's
// tests hold their words).
struct Dit {
  std::string nom;  // the name it is about
  bool obstacle = false;
  Reste reste = Reste::RIEN_A_DIRE;
  bool operator==(const Dit&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Dit& d) {
  return o << "{" << d.nom << (d.obstacle ? ", in the way, " : ", ") << static_cast<int>(d.reste)
           << "}";
}

struct Stop {
  int code = 0;
  Emplacement lieu{};
  Dit dit;
};

Stop ouvre(DisqueSimule& d, bool enregistre) {
  try {
    if (enregistre)
      enregistrer(*tables(2), F, d);
    else
      charger(*tables_vides(), F, d);
  } catch (const ArretFichier& a) {
    EXPECT_EQ(a.dossier, F.dossier);
    return Stop{a.code, a.ou, Dit{a.nom, a.obstacle, a.reste}};
  }
  return Stop{};
}

}  // namespace

// A record that does not check stops a save and a load alike, and nothing
// in the directory changes: the user decides.
TEST(Recovery, ACommitRecordThatDoesNotCheckStopsWith108) {
  const Dit dit{nom_journal(), false, Reste::RIEN_TOUCHE_JOURNAL_ABIME};
  const struct {
    const char* cas;
    void (*abime)(std::string&);
  } cas[] = {
      {"one byte changed", [](std::string& o) { o[40] ^= 1; }},
      {"one byte short", [](std::string& o) { o.pop_back(); }},
      {"empty", [](std::string& o) { o.clear(); }},
  };
  for (const auto& c : cas) {
    for (bool enregistre : {false, true}) {
      Etat depart = interrompu();
      c.abime(depart[nom_journal()].octets);
      DisqueSimule d(depart);
      const Stop s = ouvre(d, enregistre);
      EXPECT_EQ(s.code, CODE_JOURNAL) << c.cas;
      EXPECT_EQ(s.lieu.fichier, EMPLACEMENT_JOURNAL) << c.cas;
      EXPECT_EQ(s.lieu.etape, Etape::JOURNAL) << c.cas;
      EXPECT_EQ(s.dit, dit) << c.cas;
      EXPECT_EQ(d.etat(), depart) << c.cas;
    }
  }
}

// A sealed record is believed only as far as the six files can go: a size
// past a full table, or past the five counts, does not check, and nothing
// is read but the record itself.
TEST(Recovery, ARecordOfSizesBeyondWhatTheFilesHoldStopsWith108) {
  const Dit dit{nom_journal(), false, Reste::RIEN_TOUCHE_JOURNAL_ABIME};
  for (const int i : {1, INDEX_NOMBRES}) {
    for (bool enregistre : {false, true}) {
      Etat depart = interrompu();
      // The new file as large as the record says, and matching it.
      const std::string trop(taille_maximale(i) + 1, 'x');
      depart[nom_temporaire(nom_fichier(i))].octets = trop;
      Journal j;
      std::memcpy(&j, depart[nom_journal()].octets.data(), sizeof j);
      inscrit(j, i, trop.data(), trop.size());
      scelle(j);
      depart[nom_journal()].octets.assign(reinterpret_cast<const char*>(&j), sizeof j);
      DisqueSimule d(depart);
      const Stop s = ouvre(d, enregistre);
      EXPECT_EQ(s.code, CODE_JOURNAL) << nom_fichier(i);
      EXPECT_EQ(s.lieu.fichier, EMPLACEMENT_JOURNAL) << nom_fichier(i);
      EXPECT_EQ(s.dit, dit) << nom_fichier(i);
      EXPECT_EQ(d.etat(), depart) << nom_fichier(i);
      EXPECT_EQ(std::count(d.trace().begin(), d.trace().end(), "lit"), 1) << nom_fichier(i);
    }
  }
}

// Only an outside hand makes a file match neither its earlier contents
// nor the record: the open stops with 109, naming it, and changes nothing.
TEST(Recovery, AFileThatMatchesNeitherSetStopsWith109) {
  for (bool enregistre : {false, true}) {
    Etat depart = interrompu();
    depart.erase(nom_temporaire(nom_fichier(0)));
    depart[nom_fichier(0)].octets = "autre chose";
    DisqueSimule d(depart);
    const Stop s = ouvre(d, enregistre);
    EXPECT_EQ(s.code, CODE_DISCORDANT);
    EXPECT_EQ(s.lieu, emplacement(enregistre ? Action::ENREGISTRE : Action::CHARGE, 1, Etape::JOURNAL));
    EXPECT_EQ(s.dit, (Dit{nom_fichier(0), false, Reste::RIEN_TOUCHE_DISCORDANT}));
    EXPECT_EQ(d.etat(), depart);
  }
}

// Temporaries left by a save that never reached its commit point never
// stand in the way: the next save takes their names over.
TEST(Recovery, LeftoverTemporariesNeverBlockASave) {
  DisqueSimule d;
  enregistrer(*tables(1), F, d);
  Etat depart = d.etat();
  for (int i = 0; i < NB_FICHIERS; ++i) depart[nom_temporaire(nom_fichier(i))].octets = "reste";
  depart[nom_temporaire(nom_journal())].octets = "reste";
  DisqueSimule e(depart);
  enregistrer(*tables(2), F, e, {}, e.rapport());
  DisqueSimule propre;
  enregistrer(*tables(2), F, propre);
  EXPECT_EQ(sans_historique(e.etat()), propre.etat());
  EXPECT_TRUE(e.annonces().empty());
}

// Something other than a regular file under a name of the save's is
// never removed: the open stops with 102 and names it.
TEST(Recovery, ANameInTheWayIsNamedAndKept) {
  const struct {
    const char* cas;
    bool apres_engagement;
    std::string nom;
    bool enregistre;
    Emplacement lieu;
    Reste reste;
  } cas[] = {
      {"a save, no record",
       false,
       nom_temporaire(nom_fichier(2)),
       true,
       emplacement(Action::ENREGISTRE, 3, Etape::NETTOIE),
       Reste::ANNULE},
      {"a load, no record",
       false,
       nom_temporaire(nom_journal()),
       false,
       emplacement(Action::CHARGE, EMPLACEMENT_JOURNAL, Etape::NETTOIE),
       Reste::RIEN_A_DIRE},
      {"a load, a record waits",
       true,
       nom_temporaire(nom_journal()),
       false,
       emplacement(Action::CHARGE, EMPLACEMENT_JOURNAL, Etape::NETTOIE),
       Reste::INACHEVE},
      {"a save, a record waits",
       true,
       nom_temporaire(nom_journal()),
       true,
       emplacement(Action::ENREGISTRE, EMPLACEMENT_JOURNAL, Etape::NETTOIE),
       Reste::INACHEVE},
      {"the record's own name",
       false,
       nom_journal(),
       true,
       emplacement(Action::ENREGISTRE, EMPLACEMENT_JOURNAL, Etape::JOURNAL),
       Reste::ANNULE},
  };
  for (const auto& c : cas) {
    Etat depart;
    if (c.apres_engagement) {
      depart = interrompu();
    } else {
      DisqueSimule d;
      enregistrer(*tables(1), F, d);
      depart = d.etat();
    }
    depart[c.nom] = Entree{"", 0755, true};
    DisqueSimule d(depart);
    const Stop s = ouvre(d, c.enregistre);
    EXPECT_EQ(s.code, CODE_PAS_FICHIER) << c.cas;
    EXPECT_EQ(s.lieu, c.lieu) << c.cas << " " << std::hex << adresse(s.lieu);
    EXPECT_EQ(s.dit, (Dit{c.nom, true, c.reste})) << c.cas;
    EXPECT_EQ(d.etat(), depart) << c.cas;
  }
}

// Whatever operation fails, in the recovery or in the load or the save
// after it, the stop names the file that its location numbers (the data
// file, or the commit record, for a step on it or on its temporary), the
// one in the way when there is one, and none for the directory itself.
TEST(Recovery, EveryStopNamesTheFileItIsAbout) {
  // A save to complete, and one stopped just before its commit point,
  // whose temporaries are to remove.
  Etat avant_engagement;
  {
    DisqueSimule d;
    enregistrer(*tables(1), F, d);
    DisqueSimule propre(d.etat());
    enregistrer(*tables(3), F, propre);
    const auto& t = propre.trace();
    const std::string renomme = "renomme " + nom_temporaire(nom_journal()) + " " + nom_journal();
    const auto engagement = std::find(t.begin(), t.end(), renomme);
    DisqueSimule p(d.etat());
    p.plante_a(static_cast<int>(engagement - t.begin()) + 1);
    EXPECT_THROW(enregistrer(*tables(3), F, p), Plantage);
    avant_engagement = p.etat();
    ASSERT_EQ(avant_engagement.count(nom_temporaire(nom_fichier(0))), 1u);
  }
  for (const Etat& depart : {interrompu(), avant_engagement}) {
    const std::function<void(DisqueSimule&)> actions[] = {
        [](DisqueSimule& d) {
          auto t = tables_vides();
          charger(*t, F, d);
        },
        [](DisqueSimule& d) { enregistrer(*tables(2), F, d); },
    };
    for (const auto& action : actions) {
      DisqueSimule propre(depart);
      action(propre);
      for (int n = 1; n <= propre.operations(); ++n) {
        const std::string ici = std::to_string(n) + " " + propre.trace()[n - 1];
        DisqueSimule d(depart);
        d.echoue_a(n, EIO);
        try {
          action(d);
        } catch (const ArretFichier& a) {
          const int k = a.ou.fichier;
          const std::string attendu = a.obstacle           ? a.nom
                                      : k == 0             ? ""
                                      : k <= NB_FICHIERS   ? nom_fichier(k - 1)
                                                           : nom_journal();
          EXPECT_EQ(a.nom, attendu) << ici;
        }
      }
    }
  }
}

// SIGINT, SIGTERM, SIGHUP and SIGQUIT wait from the commit point to the end
// of the save, and only then.
TEST(Save, TheSignalsWaitFromTheCommitPointToTheEnd) {
  auto retenus = [] {
    sigset_t s;
    pthread_sigmask(SIG_BLOCK, nullptr, &s);
    int n = 0;
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) n += sigismember(&s, sig);
    return n;
  };
  DisqueSimule d;
  std::vector<int> vus;
  d.espion = [&](const std::string&) { vus.push_back(retenus()); };
  enregistrer(*tables(2), F, d);
  EXPECT_EQ(retenus(), 0) << "the mask is given back";
  const auto& t = d.trace();
  const std::string engagement =
      "renomme " + nom_temporaire(nom_journal()) + " " + std::string(nom_journal());
  for (size_t k = 0; k < t.size(); ++k) {
    const bool apres = std::find(t.begin(), t.begin() + static_cast<long>(k) + 1, engagement) !=
                       t.begin() + static_cast<long>(k) + 1;
    EXPECT_EQ(vus[k], apres ? 4 : 0) << t[k];
  }
}
