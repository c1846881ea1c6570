// A standard output that cannot be written ends the programs: a full
// disk or a device error with one line, a reader gone without one.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "store/save_and_load.h"
#include "support/program.h"
#include "support/tables_fixture.h"

namespace {

struct Fin {
  int statut = -1;
  std::string erreurs;
};

// Runs the program with entree (a file) as its input and vers as its
// output (opened by the child, or -1: the write end of a pipe whose reader
// is already closed).
Fin lance_vers(const std::string& dossier, const std::string& entree, const char* vers,
               const std::vector<std::string>& arguments = {},
               const char* programme = BILLETTERIE_BIN) {
  int erreurs[2], tube[2];
  if (::pipe(erreurs) != 0 || ::pipe(tube) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(dossier.c_str()) != 0) _exit(120);
    const int in = ::open(entree.c_str(), O_RDONLY);
    const int out = vers != nullptr ? ::open(vers, O_WRONLY) : tube[1];
    if (in < 0 || out < 0) _exit(121);
    ::dup2(in, 0), ::dup2(out, 1), ::dup2(erreurs[1], 2);
    ::close(tube[0]), ::close(erreurs[0]);
    std::vector<char*> argv{const_cast<char*>(programme)};
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(programme, argv.data());
    _exit(127);
  }
  ::close(tube[0]), ::close(tube[1]), ::close(erreurs[1]);
  Fin f;
  char b[4096];
  for (ssize_t n; (n = ::read(erreurs[0], b, sizeof b)) > 0;) f.erreurs.append(b, static_cast<size_t>(n));
  ::close(erreurs[0]);
  int st = 0;
  ::waitpid(pid, &st, 0);
  f.statut = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
  return f;
}

const std::string PLEIN =
    "billetterie : la sortie standard ne peut pas etre ecrite (disque plein), arret.\n";

}  // namespace

TEST(LostOutput, AFullDiskOrAGoneReaderEndsTheProgramAtOnce) {
  DossierTemporaire d;
  // Far more input than a session that goes on to its end would take.
  std::string beaucoup;
  for (int i = 0; i < 20000; ++i) beaucoup += "9\n\n";
  ecris_fichier(d.sous("beaucoup"), beaucoup);
  ecris_fichier(d.sous("rien"), "");
  const struct {
    const char* cas;
    const char* entree;
    const char* vers;
    std::vector<std::string> arguments;
    std::string erreurs;
  } cas[] = {
      {"/dev/full", "beaucoup", "/dev/full", {}, PLEIN},
      {"/dev/full, nothing read", "rien", "/dev/full", {}, PLEIN},
      {"--version to /dev/full", "rien", "/dev/full", {"--version"}, PLEIN},
      {"--help to /dev/full", "rien", "/dev/full", {"--help"}, PLEIN},
      {"the reader gone", "beaucoup", nullptr, {}, ""},
  };
  for (const auto& c : cas) {
    const Fin f = lance_vers(d.chemin(), c.entree, c.vers, c.arguments);
    EXPECT_EQ(f.statut, 6) << c.cas;
    EXPECT_EQ(f.erreurs, c.erreurs) << c.cas;
  }
}

TEST(LostOutput, TheCompanionChecksItsOutputBeforeItEnds) {
  DossierTemporaire d;
  ecris_fichier(d.sous("rien"), "");
  std::filesystem::create_directories(d.sous("Informatique/Kelvora"));
  enregistrer(*tables_vides(), fichiers_dans(d.sous("Informatique/Kelvora/")));
  const std::string plein =
      "billetterie-donnees : la sortie standard ne peut pas etre ecrite (disque plein).\n";
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"verifier"}, {"--help"}, {"--version"}}) {
    const Fin f = lance_vers(d.chemin(), "rien", "/dev/full", arguments, BILLETTERIE_DONNEES_BIN);
    EXPECT_EQ(f.statut, 6) << arguments[0];
    EXPECT_EQ(f.erreurs, plein) << arguments[0];
  }
}
