// Runs the real program with piped input in a working directory of its own,
// and a scratch working directory for each test.
#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

struct Execution {
  std::string ecrit;    // standard output
  std::string erreurs;  // standard error
  int statut = -1;      // exit status, or -1 when killed by a signal
  int signal = 0;       // the signal that killed it, if any
  bool delai = false;   // true when it had to be killed after the time limit
};

// A fresh empty directory, removed with everything in it at destruction.
class DossierTemporaire {
 public:
  DossierTemporaire();
  ~DossierTemporaire();
  DossierTemporaire(const DossierTemporaire&) = delete;
  DossierTemporaire& operator=(const DossierTemporaire&) = delete;
  const std::string& chemin() const { return chemin_; }
  // chemin() + "/" + nom
  std::string sous(const std::string& nom) const;

 private:
  std::string chemin_;
};

// Changes to the environment of a program run by a test: "NAME=value"
// sets a variable, a plain "NAME" removes it.
using Environnement = std::vector<std::string>;
// Applies the changes in a child process, in its working directory, before
// it starts the program. First XDG_STATE_HOME is set to the folder
// DOSSIER_ETAT of the working directory, so that no program run by a test
// keeps its state in the real home.
void applique(const Environnement& env);
inline constexpr const char* DOSSIER_ETAT = ".etat";

// Runs the program (argv[0] = programme, then arguments) in dossier,
// feeding entree on standard input, with a time limit in seconds.
Execution lance(const std::string& entree, const std::string& dossier,
                double limite = 10.0, const std::string& programme = BILLETTERIE_BIN,
                const std::vector<std::string>& arguments = {},
                const Environnement& env = {});

std::string lis_fichier(const std::string& chemin);
void ecris_fichier(const std::string& chemin, const std::string& contenu);

// Runs f in a child process, as the user comme (with the group of the
// same number) when given, and returns its exit status: -1 when it did not
// end within 10 s (it is then killed), -2 when it could not start or
// become that user.
int dans_un_enfant(const std::function<int()>& f, std::optional<uid_t> comme = std::nullopt);
