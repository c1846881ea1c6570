/*
 * Runs a program or a function in a forked child and turns the way it ended into plain values,
 * with scratch directories and whole-file reads and writes around it. For a program, the child
 * enters the directory, applies the environment and executes it, while the parent feeds its input
 * and collects both outputs in one poll loop. The directory change has to come before the
 * environment, since the state folder's path is built from the current directory.
 */
#include "support/program.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

DossierTemporaire::DossierTemporaire() {
  std::string modele =
      (std::filesystem::temp_directory_path() / "billetterie-XXXXXX").string();
  // mkdtemp writes the unique name over the X's in place, so it needs this mutable buffer, which
  // then holds the final path.
  if (mkdtemp(modele.data()) == nullptr) throw std::runtime_error("mkdtemp");
  chemin_ = modele;
}

DossierTemporaire::~DossierTemporaire() {
  std::error_code ec;
  // Give back write access first, so that read-only fixtures can go too.
  for (auto& e : std::filesystem::recursive_directory_iterator(chemin_, ec))
    std::filesystem::permissions(e.path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(chemin_, ec);
}

std::string DossierTemporaire::sous(const std::string& nom) const {
  return chemin_ + "/" + nom;
}

void applique(const Environnement& env) {
  if (char* ici = getcwd(nullptr, 0)) {
    setenv("XDG_STATE_HOME", (std::string(ici) + "/" + DOSSIER_ETAT).c_str(), 1);
    free(ici);
  }
  for (const std::string& v : env) {
    // The split is at the first '=': "A=b=c" gives A the value "b=c", and "A=" an empty one.
    // Entries apply in order, so a later one wins, even over the XDG_STATE_HOME set above.
    const size_t egal = v.find('=');
    if (egal == std::string::npos)
      unsetenv(v.c_str());
    else
      setenv(v.substr(0, egal).c_str(), v.c_str() + egal + 1, 1);
  }
}

Execution lance(const std::string& entree, const std::string& dossier,
                double limite, const std::string& programme,
                const std::vector<std::string>& arguments, const Environnement& env) {
  std::vector<char*> argv{const_cast<char*>(programme.c_str())};
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int in[2], out[2], err[2];
  if (pipe(in) || pipe(out) || pipe(err)) throw std::runtime_error("pipe");
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork");
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    // The child must drop its own copy of in[1], or its standard input would never reach end of
    // file.
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
    if (chdir(dossier.c_str()) != 0) _exit(127);
    applique(env);
    execv(programme.c_str(), argv.data());
    _exit(127);
  }
  // If the parent kept out[1] or err[1], the reads below would never see end of file.
  close(in[0]);
  close(out[1]);
  close(err[1]);
  // A program may end before it has read its input; the write then returns an error instead of
  // killing the test process.
  signal(SIGPIPE, SIG_IGN);
  // Non-blocking, so that a full input pipe can't hold the parent while the program waits for its
  // output to be read.
  fcntl(in[1], F_SETFL, O_NONBLOCK);

  Execution r;
  size_t envoye = 0;
  bool in_ouvert = true;
  if (entree.empty()) {
    close(in[1]);
    in_ouvert = false;
  }
  bool out_ouvert = true, err_ouvert = true;
  const auto fin = std::chrono::steady_clock::now() +
                   std::chrono::milliseconds(static_cast<long>(limite * 1000));
  while (out_ouvert || err_ouvert) {
    auto reste = std::chrono::duration_cast<std::chrono::milliseconds>(
                     fin - std::chrono::steady_clock::now()).count();
    if (reste <= 0) {
      r.delai = true;
      kill(pid, SIGKILL);
      break;
    }
    pollfd p[3];
    int n = 0;
    int i_out = -1, i_err = -1, i_in = -1;
    if (out_ouvert) { p[n] = {out[0], POLLIN, 0}; i_out = n++; }
    if (err_ouvert) { p[n] = {err[0], POLLIN, 0}; i_err = n++; }
    if (in_ouvert) { p[n] = {in[1], POLLOUT, 0}; i_in = n++; }
    if (poll(p, n, static_cast<int>(reste)) <= 0) continue;
    char tampon[65536];
    auto lire = [&](int i, int fd, std::string& dest, bool& ouvert) {
      // A hang-up can come without POLLIN; the read then returns 0, which marks the stream as
      // ended.
      if (i < 0 || !(p[i].revents & (POLLIN | POLLHUP | POLLERR))) return;
      ssize_t k = read(fd, tampon, sizeof tampon);
      if (k > 0) dest.append(tampon, static_cast<size_t>(k));
      else ouvert = false;
    };
    lire(i_out, out[0], r.ecrit, out_ouvert);
    lire(i_err, err[0], r.erreurs, err_ouvert);
    if (i_in >= 0 && (p[i_in].revents & (POLLOUT | POLLERR | POLLHUP))) {
      ssize_t k = write(in[1], entree.data() + envoye, entree.size() - envoye);
      if (k > 0) envoye += static_cast<size_t>(k);
      if (k < 0 || envoye == entree.size()) {
        close(in[1]);
        in_ouvert = false;
      }
    }
  }
  if (in_ouvert) close(in[1]);
  close(out[0]);
  close(err[0]);
  int st = 0;
  waitpid(pid, &st, 0);
  if (WIFEXITED(st)) r.statut = WEXITSTATUS(st);
  if (WIFSIGNALED(st)) r.signal = WTERMSIG(st);
  return r;
}

std::string lis_fichier(const std::string& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

void ecris_fichier(const std::string& chemin, const std::string& contenu) {
  std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
  f.write(contenu.data(), static_cast<std::streamsize>(contenu.size()));
}

int dans_un_enfant(const std::function<int()>& f, std::optional<uid_t> comme) {
  const pid_t pid = fork();
  if (pid < 0) return -2;
  if (pid == 0) {
    alarm(10);
    // The user changes last: once setuid has given up root, the two group calls would be refused.
    if (comme && (setgroups(0, nullptr) != 0 || setgid(static_cast<gid_t>(*comme)) != 0 ||
                  setuid(*comme) != 0))
      _exit(254);
    _exit(f());
  }
  int st = 0;
  if (waitpid(pid, &st, 0) != pid) return -2;
  if (!WIFEXITED(st)) return -1;
  // 254 is reserved for a failed change of user when comme is given; without comme it is f's own
  // result.
  return WEXITSTATUS(st) == 254 && comme ? -2 : WEXITSTATUS(st);
}
