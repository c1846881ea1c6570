// Saving and loading full tables (513 records in every table) against the
// plain cost of the same bytes: six files written with one write each and
// flushed to disk, and read back with one read each; and the rescue copy
// of the same tables; the companion's views and its invoice documents
// against its CSV export (the documents with the peak memory of each run).
// Prints the ratios at the end. The files go to a scratch directory under TMPDIR (or /tmp).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "companion/actions/handlers.h"
#include "outputs/sqlite_export.h"
#include "store/save_and_load.h"
#include "model/table_description.h"
#include "store/file_error.h"
#include "model/table_memory.h"
#include "store/rescue_copy.h"
#include "model/tables.h"
#include "model/billing_rule.h"
#include "model/seats.h"
#include "support/records_builder.h"

namespace {

std::string dossier_racine;

// The same six byte images that a save of full tables writes.
struct Image {
  std::string nom;
  size_t taille;
  size_t decalage;  // from the start of Tables
};

std::vector<Image> images() {
  static const Tables t{};
  const char* base = reinterpret_cast<const char*>(&t);
  std::vector<Image> r;
  for (int i = 0; i < NB_TABLES; ++i)
    r.push_back(
        {nom_fichier(i), taille_maximale(i), static_cast<size_t>(debut_table(t, i) - base)});
  r.push_back({nom_fichier(INDEX_NOMBRES), TAILLE_NOMBRES, offsetof(Tables, finspect)});
  return r;
}
const std::vector<Image> IMAGES = images();

std::unique_ptr<Tables> tables_pleines() {
  auto t = std::make_unique<Tables>();
  std::mt19937 alea(42);
  auto* o = reinterpret_cast<unsigned char*>(t.get());
  for (size_t i = 0; i < offsetof(Tables, finspect); ++i) o[i] = static_cast<unsigned char>(alea());
  t->finspect = t->fince = t->fincomm = t->finfact = t->finsort = CAPACITE;
  return t;
}

std::string sous_dossier(const char* nom) {
  const std::string d = dossier_racine + "/" + nom + "/";
  std::filesystem::create_directories(d);
  return d;
}

void BM_Enregistrer(benchmark::State& state) {
  auto t = tables_pleines();
  const Fichiers f = fichiers_dans(sous_dossier("enregistrer"));
  for (auto _ : state) {
    try {
      enregistrer(*t, f);
    } catch (const ArretFichier& a) {
      state.SkipWithError(("Runtime error " + std::to_string(a.code)).c_str());
      break;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * offsetof(Tables, finspect));
}

void BM_EcritureSimple(benchmark::State& state) {
  auto t = tables_pleines();
  const std::string d = sous_dossier("simple");
  const char* base = reinterpret_cast<const char*>(t.get());
  for (auto _ : state) {
    for (const Image& im : IMAGES) {
      const int fd = ::open((d + im.nom).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
      if (fd < 0 || ::write(fd, base + im.decalage, im.taille) != static_cast<ssize_t>(im.taille) ||
          ::fsync(fd) != 0 || ::close(fd) != 0) {
        state.SkipWithError("plain write failed");
        break;
      }
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * offsetof(Tables, finspect));
}

void BM_Charger(benchmark::State& state) {
  auto t = tables_pleines();
  const Fichiers f = fichiers_dans(sous_dossier("enregistrer"));
  try {
    enregistrer(*t, f);
  } catch (const ArretFichier&) {
    state.SkipWithError("save failed");
    return;
  }
  auto u = std::make_unique<Tables>();
  for (auto _ : state) {
    try {
      charger(*u, f);
    } catch (const ArretFichier& a) {
      state.SkipWithError(("Runtime error " + std::to_string(a.code)).c_str());
      break;
    }
    benchmark::DoNotOptimize(u->comites[512].nbcomm);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * offsetof(Tables, finspect));
}

void BM_LectureSimple(benchmark::State& state) {
  auto t = tables_pleines();
  const std::string d = sous_dossier("simple");
  const char* source = reinterpret_cast<const char*>(t.get());
  for (const Image& im : IMAGES) {
    const int fd = ::open((d + im.nom).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0 || ::write(fd, source + im.decalage, im.taille) != static_cast<ssize_t>(im.taille)) {
      state.SkipWithError("setup failed");
      return;
    }
    ::close(fd);
  }
  auto u = std::make_unique<Tables>();
  char* base = reinterpret_cast<char*>(u.get());
  for (auto _ : state) {
    for (const Image& im : IMAGES) {
      const int fd = ::open((d + im.nom).c_str(), O_RDONLY);
      if (fd < 0 || ::read(fd, base + im.decalage, im.taille) != static_cast<ssize_t>(im.taille) ||
          ::close(fd) != 0) {
        state.SkipWithError("plain read failed");
        break;
      }
    }
    benchmark::DoNotOptimize(u->comites[512].nbcomm);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * offsetof(Tables, finspect));
}

// What an entry costs on a terminal once the tables are full: the whole set
// written as the rescue copy (one write, a flush, a rename, a flush of the
// folder).
void BM_CopieSecours(benchmark::State& state) {
  auto t = tables_pleines();
  Secours secours(sous_dossier("secours") + "billetterie", "bench", 1);
  for (auto _ : state) {
    if (const IssueSecours e = secours.ecris(*t, 0, {}); !e.faite()) {
      state.SkipWithError(
          ("rescue copy: " + std::to_string(e.raison) + ", errno " + std::to_string(e.err)).c_str());
      break;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * offsetof(Tables, finspect));
}

// Wall time (the flushes wait for the disk), median of five runs.
void en_ms(benchmark::internal::Benchmark* b) {
  b->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
}
void en_us(benchmark::internal::Benchmark* b) {
  b->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
}
// The companion's views of full tables, each reading the set from its
// files as the command does, against the plain CSV export of the same set.
std::string dossier_plein() {
  static const std::string d = [] {
    const std::string r = sous_dossier("plein");
    enregistrer(*tables_pleines(), fichiers_dans(r));
    return r;
  }();
  return d;
}

void BM_ExportCsv(benchmark::State& state) {
  const Fichiers f = fichiers_dans(dossier_plein());
  const std::string cible = sous_dossier("csv");
  std::ostringstream out;
  for (auto _ : state) exporter(f, cible, FormatCsv{}, out);
}

void BM_Lister(benchmark::State& state) {
  Demande d;
  d.dossier = dossier_plein();
  d.table = "commandes";
  for (auto _ : state) {
    std::ostringstream out, err;
    lance_lister(d, out, err);
    benchmark::DoNotOptimize(out.str().size());
  }
}

void BM_RapportVentes(benchmark::State& state) {
  Demande d;
  d.dossier = dossier_plein();
  for (auto _ : state) {
    std::ostringstream out, err;
    lance_ventes(d, out, err);
    benchmark::DoNotOptimize(out.str().size());
  }
}

void BM_ExportSqlite(benchmark::State& state) {
  const Fichiers f = fichiers_dans(dossier_plein());
  const std::string cible = sous_dossier("sqlite") + "b.db";
  std::ostringstream out, err;
  for (auto _ : state)
    if (exporter_sqlite(f, cible, FormatCsv{}, out, err) != 0) {
      state.SkipWithError("exporter --sqlite");
      break;
    }
}

// The invoice documents of a full set, made by the real program run as a
// child, against its plain CSV export of the same set run the same way:
// the time of each run and its peak resident memory (ru_maxrss of the
// child). The set is one verifier accepts: 27 councils of 19 orders each
// (513 orders, all of February 2025, over 9 shows and 4 outings), and 513
// invoices of March 2025, 19 for each council, each billing its 19 orders
// on two pages.
std::string jeu_factures() {
  static const std::string d = [] {
    const std::string racine = sous_dossier("factures");
    auto t = tables_vides();
    for (int i = 0; i < 9; ++i)
      ajoute(*t, unspectacle("Spectacle d été numéro " + std::to_string(i) + ", soirée", {20, 3, 25},
                             {30 + i, 20, 10}, {400, 400, 400}, "Théâtre du Châtelet, Paris"));
    for (int i = 0; i < 4; ++i)
      ajoute(*t, unesortie("Sortie à Chambord " + std::to_string(i), {7, 12, 3}, "Blois"));
    for (int c = 0; c < 27; ++c)
      ajoute(*t, uncomite("Comité d établissement " + std::to_string(c), {},
                          std::to_string(c + 1) + " rue de la République", "Tours", 37000));
    for (int k = 0; k < CAPACITE; ++k) {
      const int32_t ce = k % 27;
      const bool spectacle = k % 5 != 0;
      const int32_t numero = spectacle ? k % 9 : k % 4;
      const char lettre = static_cast<char>('a' + k % 3);
      const int32_t places = 1 + k % 4;
      comite& co = t->comites[ce];
      co.listecomm[co.nbcomm++] = t->fincomm;
      ajoute(*t, unecommande(spectacle ? GENRE_SPECTACLE : GENRE_SORTIE, ce, numero, places,
                             {1 + k % 28, 2, 25}, lettre));
      if (spectacle) *comptereste(t->spectacles[numero], lettre) -= places;
    }
    for (int k = 0; k < CAPACITE; ++k) {
      const int32_t ce = k % 27;
      ajoute(*t, unefacture(ce, facturation(*t, ce, 3, 25).montant, 3, 25));
    }
    std::filesystem::create_directories(racine + "Informatique/Kelvora");
    enregistrer(*t, fichiers_dans(racine + "Informatique/Kelvora/"));
    return racine;
  }();
  return d;
}

// Runs billetterie-donnees in the set's directory, its output to
// /dev/null; its exit status, and its peak resident memory in KiB.
struct Enfant {
  int statut = -1;
  long pic_kio = 0;
};
Enfant lance(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  std::string programme = BILLETTERIE_DONNEES_BIN;
  argv.push_back(programme.data());
  std::vector<std::string> copie = arguments;
  for (std::string& a : copie) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addchdir_np(&actions, jeu_factures().c_str());
  pid_t pid = -1;
  Enfant e;
  const int err = posix_spawn(&pid, programme.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (err != 0) return e;
  int st = 0;
  struct rusage ru{};
  if (::wait4(pid, &st, 0, &ru) == pid && WIFEXITED(st)) e.statut = WEXITSTATUS(st);
  e.pic_kio = ru.ru_maxrss;
  return e;
}

void programme(benchmark::State& state, const std::vector<std::string>& arguments) {
  long pic = 0;
  for (auto _ : state) {
    const Enfant e = lance(arguments);
    if (e.statut != 0) {
      state.SkipWithError(("billetterie-donnees a rendu " + std::to_string(e.statut)).c_str());
      break;
    }
    pic = std::max(pic, e.pic_kio);
  }
  state.counters["pic_Kio"] = static_cast<double>(pic);
}

void BM_ProgrammeExportCsv(benchmark::State& state) { programme(state, {"exporter", "csv"}); }
void BM_ProgrammeUneFacture(benchmark::State& state) {
  programme(state, {"facture", "0", "--sortie", "une/facture.pdf"});
}
void BM_ProgrammeFacturesDuMois(benchmark::State& state) {
  programme(state, {"factures", "--mois", "3", "--annee", "25", "--dossier-sortie", "mois"});
}
void BM_ProgrammeFacturesUnSeulFichier(benchmark::State& state) {
  programme(state, {"factures", "--mois", "3", "--annee", "25", "--dossier-sortie", "tout",
                    "--un-seul-fichier"});
  // The document's size, against which the peak memory tells that it was
  // never held whole.
  std::error_code ec;
  const auto taille = std::filesystem::file_size(jeu_factures() + "tout/factures-03-25.pdf", ec);
  if (!ec) state.counters["pdf_Kio"] = static_cast<double>(taille) / 1024;
}

void en_s(benchmark::internal::Benchmark* b) {
  b->UseRealTime()->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(
      benchmark::kMillisecond);
}

BENCHMARK(BM_ProgrammeExportCsv)->Apply(en_ms);
BENCHMARK(BM_ProgrammeUneFacture)->Apply(en_ms);
BENCHMARK(BM_ProgrammeFacturesDuMois)->Apply(en_s);
BENCHMARK(BM_ProgrammeFacturesUnSeulFichier)->Apply(en_s);
BENCHMARK(BM_ExportCsv)->Apply(en_ms);
BENCHMARK(BM_Lister)->Apply(en_ms);
BENCHMARK(BM_RapportVentes)->Apply(en_ms);
BENCHMARK(BM_ExportSqlite)->Apply(en_ms);
BENCHMARK(BM_Enregistrer)->Apply(en_ms);
BENCHMARK(BM_EcritureSimple)->Apply(en_ms);
BENCHMARK(BM_CopieSecours)->Apply(en_ms);
BENCHMARK(BM_Charger)->Apply(en_us);
BENCHMARK(BM_LectureSimple)->Apply(en_us);

// The console report, keeping each benchmark's median real time for the
// ratios.
class RapportConsole : public benchmark::ConsoleReporter {
 public:
  using ConsoleReporter::ConsoleReporter;
  std::map<std::string, double> temps;
  std::map<std::string, double> pics;  // the children's peak memory, KiB
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (!r.error_occurred && r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
        temps[r.run_name.function_name] = r.GetAdjustedRealTime() /
                                          benchmark::GetTimeUnitMultiplier(r.time_unit);
        if (const auto p = r.counters.find("pic_Kio"); p != r.counters.end())
          pics[r.run_name.function_name] = p->second;
      }
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::string modele =
      (std::filesystem::temp_directory_path() / "billetterie-bench-XXXXXX").string();
  if (::mkdtemp(modele.data()) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  dossier_racine = modele;
  RapportConsole rapport(::isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_Defaults
                                                 : benchmark::ConsoleReporter::OO_Tabular);
  benchmark::RunSpecifiedBenchmarks(&rapport);
  std::error_code ec;
  std::filesystem::remove_all(dossier_racine, ec);

  auto rapport_de = [&](const char* a, const char* b) {
    if (rapport.temps.count(a) && rapport.temps.count(b) && rapport.temps[b] > 0)
      std::printf("%s / %s = %.2f\n", a, b, rapport.temps[a] / rapport.temps[b]);
  };
  rapport_de("BM_Enregistrer", "BM_EcritureSimple");
  rapport_de("BM_Charger", "BM_LectureSimple");
  rapport_de("BM_CopieSecours", "BM_EcritureSimple");
  rapport_de("BM_Lister", "BM_ExportCsv");
  rapport_de("BM_RapportVentes", "BM_ExportCsv");
  rapport_de("BM_ExportSqlite", "BM_ExportCsv");
  for (const char* f : {"BM_ProgrammeUneFacture", "BM_ProgrammeFacturesDuMois",
                        "BM_ProgrammeFacturesUnSeulFichier"})
    rapport_de(f, "BM_ProgrammeExportCsv");
  for (const auto& [nom, pic] : rapport.pics)
    std::printf("%s: peak memory %.0f KiB (%.1f MiB)\n", nom.c_str(), pic, pic / 1024);
  benchmark::Shutdown();
  return 0;
}
