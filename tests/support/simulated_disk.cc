/*
 * Simulates a disk in memory, so that a test can stop a sequence of file operations at a chosen
 * call and see what a power cut would leave. Files and folders are a tree of inodes that hold
 * their present state beside their durable one, and changes not yet flushed wait in attentes_
 * until synchronise makes them durable. File operations go through entre, which counts and traces
 * them and may refuse or crash them. etat() gives the present tree and coupures() the trees a cut
 * could leave. SystemeEspionne instead passes the calls to the real system, after telling the test
 * about them.
 */
#include "support/simulated_disk.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "store/history.h"

// The comparison includes the "/" after the folder's name, so a neighbour whose name merely begins
// the same way is kept.
Etat sans_historique(const Etat& e) {
  Etat r;
  const std::string dossier = DOSSIER_HISTORIQUE;
  for (const auto& [chemin, entree] : e)
    if (chemin != dossier && chemin.compare(0, dossier.size() + 1, dossier + "/") != 0)
      r[chemin] = entree;
  return r;
}

// Builds the tree from full paths, then marks it all durable, so that attentes_ starts empty.
// nouvel_inode increments inodes_, so that counter must be declared before racine_ in the class.
DisqueSimule::DisqueSimule(const Etat& depart) : racine_(nouvel_inode(true, 0755)) {
  for (const auto& [chemin, e] : depart) {
    std::shared_ptr<Inode> dossier = racine_;
    size_t debut = 0;
    for (size_t fin; (fin = chemin.find('/', debut)) != std::string::npos; debut = fin + 1) {
      // A reference to the entry itself, so that a missing parent is put in the tree by the
      // assignment below. For "a/b" with no "a" yet, "a" is made with rights 0700.
      std::shared_ptr<Inode>& sous = dossier->noms[chemin.substr(debut, fin - debut)];
      if (!sous) sous = nouvel_inode(true, 0700);
      dossier = sous;
    }
    std::shared_ptr<Inode>& inode = dossier->noms[chemin.substr(debut)];
    // The folder may exist already because a deeper path made it: only its rights are set, since a
    // new inode would lose what it holds.
    if (inode && e.dossier)
      inode->droits = e.droits;
    else
      inode = nouvel_inode(e.dossier, e.droits, e.octets);
  }
  // All of it durable.
  std::vector<Inode*> dossiers = {racine_.get()};
  // Only the names are left to copy: nouvel_inode has already made the contents durable. The raw
  // pointers stay valid because the tree keeps its inodes alive.
  while (!dossiers.empty()) {
    Inode* d = dossiers.back();
    dossiers.pop_back();
    d->noms_durables = d->noms;
    for (const auto& [nom, inode] : d->noms)
      if (inode->dossier) dossiers.push_back(inode.get());
  }
}

// The given bytes count as durable from the start. A file created by ouvre has none, so until its
// data is flushed a cut can leave it empty.
std::shared_ptr<DisqueSimule::Inode> DisqueSimule::nouvel_inode(bool dossier, mode_t droits,
                                                                 std::string octets) {
  auto inode = std::make_shared<Inode>();
  // Copied before the move on the next line, which would leave nothing to copy.
  inode->durables = octets;
  inode->octets = std::move(octets);
  inode->droits = droits;
  inode->dossier = dossier;
  inode->numero = ++inodes_;
  return inode;
}

// The gate of the operations: returns 0 to let the caller go on, or the error it must return
// without touching the disk. The call numbered plantage_ throws before it has any effect, so the
// disk stays as the calls before it left it.
int DisqueSimule::entre(std::string trace) {
  // After the crash, clean-up code that runs while the exception unwinds can change nothing more;
  // these calls are neither counted nor traced.
  if (mort_) return EIO;
  ++compte_;
  if (espion) espion(trace);
  const int refus = refuse ? refuse(trace) : 0;
  trace_.push_back(std::move(trace));
  if (compte_ == plantage_) {
    mort_ = true;
    throw Plantage{};
  }
  // On the call numbered echec_, erreur_ wins over the answer of refuse.
  return compte_ == echec_ ? erreur_ : refus;
}

// Returns an empty descriptor when the system gives none; the callers turn that into EMFILE. The
// entry put in ouverts_ replaces a stale one of the same number.
Descripteur DisqueSimule::nouveau_descripteur(Ouvert o) {
  // A real descriptor, so that whoever owns it may close it, of a file of
  // its own, so that a number taken again by another open is told apart.
  Descripteur d(::memfd_create("disque-simule", MFD_CLOEXEC));
  struct stat st;
  if (!d || ::fstat(d.fd(), &st) != 0) return Descripteur();
  o.jeton = st.st_ino;
  ouverts_[d.fd()] = std::move(o);
  return d;
}

// The state behind a descriptor, or nullptr when it is unknown or closed. An owner may close
// without going through ferme: fstat then fails, or finds another inode number if the descriptor's
// number was taken again. May erase from ouverts_, so it must not be called while iterating over
// it.
DisqueSimule::Ouvert* DisqueSimule::ouvert(int fd) {
  const auto o = ouverts_.find(fd);
  if (o == ouverts_.end()) return nullptr;
  struct stat st;
  if (::fstat(fd, &st) != 0 || st.st_ino != o->second.jeton) {
    ouverts_.erase(o);  // closed by its owner
    return nullptr;
  }
  return &o->second;
}

// Finds the folder that holds nom and the last part of the name, which need not exist: callers
// look it up themselves. With a folder descriptor, nom is taken whole as one entry of that folder;
// only with AT_FDCWD is it split at "/", from the root.
int DisqueSimule::resout(int dossier, const char* nom, std::shared_ptr<Inode>& parent,
                         std::string& dernier) {
  dernier = nom;
  if (dossier != AT_FDCWD) {
    Ouvert* o = ouvert(dossier);
    if (o == nullptr) return EBADF;
    if (!o->inode->dossier) return ENOTDIR;
    parent = o->inode;
    return 0;
  }
  parent = racine_;
  size_t debut = 0;
  for (size_t fin; (fin = dernier.find('/', debut)) != std::string::npos; debut = fin + 1) {
    // Skips empty parts: "/a//b" gives the folder "a" and the last name "b", just as "a/b" does.
    if (fin == debut) continue;
    const auto n = parent->noms.find(dernier.substr(debut, fin - debut));
    if (n == parent->noms.end()) return ENOENT;
    if (!n->second->dossier) return ENOTDIR;
    parent = n->second;
  }
  dernier = dernier.substr(debut);
  return 0;
}

// Whatever the path, the root is opened: chemin only shows in the trace.
int DisqueSimule::ouvre_dossier(const std::string& chemin, Descripteur& d) {
  if (const int err = entre("ouvre_dossier " + chemin)) return err;
  d = nouveau_descripteur(Ouvert{racine_});
  return d ? 0 : EMFILE;
}

// For a folder, verrou_tenu plays another process that holds the lock, and nothing is recorded.
// For a file, the lock belongs to the descriptor, as with flock: a second open of the same file is
// refused while the first holds it.
int DisqueSimule::verrouille(int fd) {
  if (const int err = entre("verrouille")) return err;
  Ouvert* o = ouvert(fd);
  if (o == nullptr) return EBADF;
  if (o->inode->dossier) return verrou_tenu ? EWOULDBLOCK : 0;
  const std::shared_ptr<Inode> inode = o->inode;
  // Collected first and checked afterwards, because ouvert may erase entries. A descriptor closed
  // since then no longer counts as holding its lock.
  std::vector<int> autres;
  for (const auto& [autre, a] : ouverts_)
    if (autre != fd && a.inode == inode && a.verrou) autres.push_back(autre);
  for (int autre : autres)
    if (ouvert(autre) != nullptr) return EWOULDBLOCK;
  ouverts_.at(fd).verrou = true;
  return 0;
}

int DisqueSimule::examine(int dossier, const char* nom, struct stat& st) {
  if (const int err = entre(std::string("examine ") + nom)) return err;
  std::shared_ptr<Inode> parent;
  std::string dernier;
  if (const int err = resout(dossier, nom, parent, dernier)) return err;
  const auto n = parent->noms.find(dernier);
  if (n == parent->noms.end()) return ENOENT;
  decrit(*n->second, st);
  return 0;
}

// The owner is the user running the test, whatever change_proprietaire was asked, since that call
// records nothing.
void DisqueSimule::decrit(const Inode& inode, struct stat& st) {
  std::memset(&st, 0, sizeof st);
  st.st_mode = (inode.dossier ? S_IFDIR : S_IFREG) | inode.droits;
  st.st_size = inode.dossier ? 0 : static_cast<off_t>(inode.octets.size());
  st.st_ino = static_cast<ino_t>(inode.numero);
  st.st_uid = geteuid();
  st.st_gid = getegid();
}

// Wants both read and write for the owner: rights 0600 or 0644 pass, 0400 gives EACCES.
int DisqueSimule::accede(int dossier, const char* nom) {
  if (const int err = entre(std::string("accede ") + nom)) return err;
  std::shared_ptr<Inode> parent;
  std::string dernier;
  if (const int err = resout(dossier, nom, parent, dernier)) return err;
  const auto n = parent->noms.find(dernier);
  if (n == parent->noms.end()) return ENOENT;
  return (n->second->droits & 0600) == 0600 ? 0 : EACCES;
}

// Of the flags, only O_CREAT, O_EXCL, O_DIRECTORY and the access mode have an effect. An existing
// file keeps its contents and its rights.
int DisqueSimule::ouvre(int dossier, const char* nom, int drapeaux, mode_t droits,
                        Descripteur& d) {
  if (const int err = entre(std::string("ouvre ") + nom)) return err;
  std::shared_ptr<Inode> parent;
  std::string dernier;
  if (const int err = resout(dossier, nom, parent, dernier)) return err;
  const auto n = parent->noms.find(dernier);
  if (n != parent->noms.end()) {
    if ((drapeaux & O_CREAT) && (drapeaux & O_EXCL)) return EEXIST;
    if (n->second->dossier && (drapeaux & O_ACCMODE) != O_RDONLY) return EISDIR;
    if (!n->second->dossier && (drapeaux & O_DIRECTORY)) return ENOTDIR;
    d = nouveau_descripteur(Ouvert{n->second});
    return d ? 0 : EMFILE;
  }
  if (!(drapeaux & O_CREAT)) return ENOENT;
  // The mask acts as a umask of 022 would: 0666 becomes 0644.
  auto inode = nouvel_inode(false, static_cast<mode_t>(droits & 0755));
  parent->noms[dernier] = inode;
  // The new name is pending until its folder is flushed; flushing the file alone does not keep it.
  attentes_.push_back(Attente{Attente::POSE, parent, dernier, "", inode, ""});
  d = nouveau_descripteur(Ouvert{inode});
  return d ? 0 : EMFILE;
}

int DisqueSimule::examine_ouvert(int fd, struct stat& st) {
  if (const int err = entre("examine_ouvert")) return err;
  Ouvert* o = ouvert(fd);
  if (o == nullptr) return EBADF;
  decrit(*o->inode, st);
  return 0;
}

int DisqueSimule::rend_bloquant(int fd) {
  if (const int err = entre("rend_bloquant")) return err;
  return ouvert(fd) == nullptr ? EBADF : 0;
}

// Reads from the descriptor's own position. The second field of the result is true when fewer than
// n bytes were left: with 10 bytes, position 8 and n 4, k is 2 and it is true. A read that ends
// exactly at the end gives false, and the next one 0 bytes and true.
IssueLecture DisqueSimule::lit(int fd, void* dest, size_t n) {
  if (const int err = entre("lit")) return IssueLecture{err};
  Ouvert* o = ouvert(fd);
  if (o == nullptr) return IssueLecture{EBADF};
  if (o->inode->dossier) return IssueLecture{EISDIR};
  const std::string& octets = o->inode->octets;
  // The inner min keeps the unsigned subtraction from wrapping if the position is past the end.
  const size_t k = std::min(n, octets.size() - std::min(o->position, octets.size()));
  std::memcpy(dest, octets.data() + o->position, k);
  o->position += k;
  return IssueLecture{0, k < n};
}

int DisqueSimule::ecrit(int fd, const void* src, size_t n) {
  if (const int err = entre("ecrit")) return err;
  Ouvert* o = ouvert(fd);
  if (o == nullptr || o->inode->dossier) return EBADF;
  std::string& octets = o->inode->octets;
  if (octets.size() < o->position + n) octets.resize(o->position + n);
  std::memcpy(octets.data() + o->position, src, n);
  o->position += n;
  // Keeps the whole contents after this write, not just the piece written, so that coupe needs
  // only the last write it keeps.
  attentes_.push_back(Attente{Attente::DONNEES, nullptr, "", "", o->inode, octets});
  return 0;
}

// Takes effect at once and is not pending: the states after a cut show the new rights even without
// a flush.
int DisqueSimule::change_droits(int fd, mode_t droits) {
  if (const int err = entre("change_droits")) return err;
  Ouvert* o = ouvert(fd);
  if (o == nullptr) return EBADF;
  o->inode->droits = droits;
  return 0;
}

int DisqueSimule::change_proprietaire(int fd, uid_t, gid_t) {
  if (const int err = entre("change_proprietaire")) return err;
  return ouvert(fd) == nullptr ? EBADF : 0;
}

// Makes nothing durable: starting the writing gives no promise, so the data stays pending until
// synchronise.
int DisqueSimule::lance_ecriture(int) { return entre("lance_ecriture"); }

int DisqueSimule::synchronise(int fd) {
  // Looked up before entre because the trace tells a folder from a file.
  Ouvert* o = ouvert(fd);
  if (const int err = entre(o && o->inode->dossier ? "synchronise dossier" : "synchronise"))
    return err;
  // Looked up again, since entre runs the test's hooks, which may have changed ouverts_.
  o = ouvert(fd);
  if (o == nullptr) return EBADF;
  const std::shared_ptr<Inode> inode = o->inode;
  if (inode->dossier) {
    inode->noms_durables = inode->noms;
    // Creations, renames and removals carry their folder; data entries carry none, so they stay
    // pending.
    std::erase_if(attentes_, [&](const Attente& a) { return a.dossier == inode; });
  } else {
    inode->durables = inode->octets;
    // Only the data: a pending creation of the same inode must stay, as the name depends on the
    // folder's flush.
    std::erase_if(attentes_, [&](const Attente& a) {
      return a.genre == Attente::DONNEES && a.inode == inode;
    });
  }
  return 0;
}

// The real descriptor is closed even when an error is simulated, and the simulated error is the
// one returned. The entry is dropped first, while d still has its number.
int DisqueSimule::ferme(Descripteur& d) {
  ouverts_.erase(d.fd());
  const int err = entre("ferme");
  const int e = d.ferme();
  return err != 0 ? err : e;
}

int DisqueSimule::renomme(int dossier, const char* de, const char* vers) {
  if (const int err = entre(std::string("renomme ") + de + " " + vers)) return err;
  std::shared_ptr<Inode> parent, parent_vers;
  std::string nom, nom_vers;
  if (const int err = resout(dossier, de, parent, nom)) return err;
  if (const int err = resout(dossier, vers, parent_vers, nom_vers)) return err;
  // A pending rename records a single folder, so both names must be in the same one.
  if (parent != parent_vers) return EXDEV;
  const auto n = parent->noms.find(nom);
  if (n == parent->noms.end()) return ENOENT;
  const auto cible = parent->noms.find(nom_vers);
  if (cible != parent->noms.end() && cible->second->dossier != n->second->dossier)
    return cible->second->dossier ? EISDIR : ENOTDIR;
  // Holds the inode before its entry is erased. Erasing before inserting also makes a rename to
  // the same name keep the file.
  auto inode = n->second;
  parent->noms.erase(n);
  parent->noms[nom_vers] = inode;
  attentes_.push_back(Attente{Attente::RENOMME, parent, nom, nom_vers, nullptr, ""});
  return 0;
}

int DisqueSimule::supprime(int dossier, const char* nom) {
  if (const int err = entre(std::string("supprime ") + nom)) return err;
  std::shared_ptr<Inode> parent;
  std::string dernier;
  if (const int err = resout(dossier, nom, parent, dernier)) return err;
  const auto n = parent->noms.find(dernier);
  if (n == parent->noms.end()) return ENOENT;
  if (n->second->dossier) return EISDIR;
  // Descriptors still open share the inode, so they can go on reading and writing it.
  parent->noms.erase(n);
  attentes_.push_back(Attente{Attente::SUPPRIME, parent, dernier, "", nullptr, ""});
  return 0;
}

int DisqueSimule::cree_dossier(int dossier, const char* nom, mode_t droits) {
  if (const int err = entre(std::string("cree_dossier ") + nom)) return err;
  std::shared_ptr<Inode> parent;
  std::string dernier;
  if (const int err = resout(dossier, nom, parent, dernier)) return err;
  if (parent->noms.count(dernier) != 0) return EEXIST;
  auto inode = nouvel_inode(true, static_cast<mode_t>(droits & 0755));
  parent->noms[dernier] = inode;
  attentes_.push_back(Attente{Attente::POSE, parent, dernier, "", inode, ""});
  return 0;
}

// On an error noms is left as it was; "." and ".." are not listed.
int DisqueSimule::liste(int dossier, std::vector<std::string>& noms) {
  if (const int err = entre("liste")) return err;
  Ouvert* o = ouvert(dossier);
  if (o == nullptr) return EBADF;
  if (!o->inode->dossier) return ENOTDIR;
  noms.clear();
  for (const auto& [nom, inode] : o->inode->noms) noms.push_back(nom);
  return 0;
}

// Both names share one inode, so a write through one shows under the other. Only the new name is
// pending, in the destination folder; whether the contents are durable depends on the inode.
int DisqueSimule::lie(int dossier_de, const char* de, int dossier_vers, const char* vers) {
  if (const int err = entre(std::string("lie ") + de + " " + vers)) return err;
  std::shared_ptr<Inode> parent, parent_vers;
  std::string nom, nom_vers;
  if (const int err = resout(dossier_de, de, parent, nom)) return err;
  if (const int err = resout(dossier_vers, vers, parent_vers, nom_vers)) return err;
  const auto n = parent->noms.find(nom);
  if (n == parent->noms.end()) return ENOENT;
  if (n->second->dossier) return EPERM;
  if (parent_vers->noms.count(nom_vers) != 0) return EEXIST;
  parent_vers->noms[nom_vers] = n->second;
  attentes_.push_back(Attente{Attente::POSE, parent_vers, nom_vers, "", n->second, ""});
  return 0;
}

int DisqueSimule::supprime_dossier(int dossier, const char* nom) {
  if (const int err = entre(std::string("supprime_dossier ") + nom)) return err;
  std::shared_ptr<Inode> parent;
  std::string dernier;
  if (const int err = resout(dossier, nom, parent, dernier)) return err;
  const auto n = parent->noms.find(dernier);
  if (n == parent->noms.end()) return ENOENT;
  if (!n->second->dossier) return ENOTDIR;
  if (!n->second->noms.empty()) return ENOTEMPTY;
  parent->noms.erase(n);
  attentes_.push_back(Attente{Attente::SUPPRIME, parent, dernier, "", nullptr, ""});
  return 0;
}

// The tree as a program sees it with no cut, flushed or not. The root itself has no entry.
Etat DisqueSimule::etat() const {
  Etat e;
  std::vector<std::pair<std::string, const Inode*>> a_voir = {{"", racine_.get()}};
  while (!a_voir.empty()) {
    // A copy, not a reference: pop_back destroys the element.
    const auto [chemin, dossier] = a_voir.back();
    a_voir.pop_back();
    for (const auto& [nom, inode] : dossier->noms) {
      const std::string ici = chemin.empty() ? nom : chemin + "/" + nom;
      e[ici] = Entree{inode->dossier ? "" : inode->octets, inode->droits, inode->dossier};
      if (inode->dossier) a_voir.emplace_back(ici, inode.get());
    }
  }
  return e;
}

// The state after a cut, built without changing the disk. With toutes, no pending operation is
// kept; otherwise all are replayed in order on the durable names, except the one at index omise.
Etat DisqueSimule::coupe(int omise, bool toutes) const {
  // Each folder's names after the cut: as last flushed, then what was
  // kept of the operations since.
  std::map<const Inode*, Noms> noms;
  auto noms_de = [&](const Inode* d) -> Noms& {
    // A folder's durable names are copied the first time it is met; later operations then work on
    // that copy.
    const auto [n, neuf] = noms.try_emplace(d);
    if (neuf) n->second = d->noms_durables;
    return n->second;
  };
  std::map<const Inode*, std::string> ecrits;
  for (int k = 0; k < static_cast<int>(attentes_.size()); ++k) {
    if (toutes || k == omise) continue;
    const Attente& a = attentes_[k];
    switch (a.genre) {
      case Attente::POSE:
        noms_de(a.dossier.get())[a.nom] = a.inode;
        break;
      case Attente::RENOMME: {
        Noms& n = noms_de(a.dossier.get());
        // The source may be missing because its creation is the omitted operation: the rename then
        // does nothing and an older file under the target name stays.
        if (const auto de = n.find(a.nom); de != n.end()) {
          auto inode = de->second;
          n.erase(de);
          n[a.vers] = inode;
        }
        break;
      }
      case Attente::SUPPRIME:
        noms_de(a.dossier.get()).erase(a.nom);
        break;
      case Attente::DONNEES:
        // A later write replaces an earlier one, so omitting an earlier one changes nothing if a
        // later one is kept.
        ecrits[a.inode.get()] = a.octets;
        break;
    }
  }
  Etat e;
  std::vector<std::pair<std::string, const Inode*>> a_voir = {{"", racine_.get()}};
  while (!a_voir.empty()) {
    const auto [chemin, dossier] = a_voir.back();
    a_voir.pop_back();
    for (const auto& [nom, inode] : noms_de(dossier)) {
      const std::string ici = chemin.empty() ? nom : chemin + "/" + nom;
      // Looked up by inode, so the data follows a file through renames and links.
      const auto ecrit = ecrits.find(inode.get());
      e[ici] = Entree{inode->dossier               ? ""
                      : ecrit != ecrits.end() ? ecrit->second
                                              : inode->durables,
                      inode->droits, inode->dossier};
      if (inode->dossier) a_voir.emplace_back(ici, inode.get());
    }
  }
  return e;
}

// The distinct states a cut can leave: nothing pending kept, then all but one operation in turn.
// Take "x" holding "old", replaced by creating "t", writing "new" and renaming it to "x", with no
// flush. Keeping nothing leaves the old "x", and so does omitting the creation, which is dropped
// as a duplicate. Omitting the write leaves "x" empty; omitting the rename leaves the old "x"
// beside "t". That makes three states.
std::vector<Etat> DisqueSimule::coupures() const {
  std::vector<Etat> r = {coupe(-1, true)};
  for (int k = 0; k < static_cast<int>(attentes_.size()); ++k) {
    Etat e = coupe(k, false);
    if (std::find(r.begin(), r.end(), e) == r.end()) r.push_back(std::move(e));
  }
  return r;
}

// As in the methods that follow, the hook is told before the real call, so a test can change the
// real directory just ahead of it. Here -1 stands for no descriptor.
int SystemeEspionne::ouvre_dossier(const std::string& chemin, Descripteur& d) {
  signale("ouvre_dossier " + chemin, -1);
  return systeme_reel().ouvre_dossier(chemin, d);
}

int SystemeEspionne::verrouille(int fd) {
  signale("verrouille", fd);
  return systeme_reel().verrouille(fd);
}

int SystemeEspionne::examine(int dossier, const char* nom, struct stat& st) {
  signale(std::string("examine ") + nom, dossier);
  return systeme_reel().examine(dossier, nom, st);
}

int SystemeEspionne::accede(int dossier, const char* nom) {
  signale(std::string("accede ") + nom, dossier);
  return systeme_reel().accede(dossier, nom);
}

int SystemeEspionne::ouvre(int dossier, const char* nom, int drapeaux, mode_t droits,
                           Descripteur& d) {
  signale(std::string("ouvre ") + nom, dossier);
  const int err = systeme_reel().ouvre(dossier, nom, drapeaux, droits, d);
  // Runs even when the opening failed, so the hook must not assume that the descriptor is valid.
  if (apres_ouvre) apres_ouvre(nom, dossier, d.fd());
  return err;
}

int SystemeEspionne::examine_ouvert(int fd, struct stat& st) {
  signale("examine_ouvert", fd);
  return systeme_reel().examine_ouvert(fd, st);
}

int SystemeEspionne::rend_bloquant(int fd) {
  signale("rend_bloquant", fd);
  return systeme_reel().rend_bloquant(fd);
}

IssueLecture SystemeEspionne::lit(int fd, void* dest, size_t n) {
  signale("lit", fd);
  return systeme_reel().lit(fd, dest, n);
}

int SystemeEspionne::ecrit(int fd, const void* src, size_t n) {
  signale("ecrit", fd);
  return systeme_reel().ecrit(fd, src, n);
}

int SystemeEspionne::change_droits(int fd, mode_t droits) {
  signale("change_droits", fd);
  return systeme_reel().change_droits(fd, droits);
}

int SystemeEspionne::change_proprietaire(int fd, uid_t proprietaire, gid_t groupe) {
  signale("change_proprietaire", fd);
  return systeme_reel().change_proprietaire(fd, proprietaire, groupe);
}

int SystemeEspionne::lance_ecriture(int fd) {
  signale("lance_ecriture", fd);
  return systeme_reel().lance_ecriture(fd);
}

int SystemeEspionne::synchronise(int fd) {
  signale("synchronise", fd);
  return systeme_reel().synchronise(fd);
}

int SystemeEspionne::ferme(Descripteur& d) {
  // Told before closing, while d still has its number.
  signale("ferme", d.fd());
  return systeme_reel().ferme(d);
}

int SystemeEspionne::renomme(int dossier, const char* de, const char* vers) {
  signale(std::string("renomme ") + de + " " + vers, dossier);
  return systeme_reel().renomme(dossier, de, vers);
}

int SystemeEspionne::supprime(int dossier, const char* nom) {
  signale(std::string("supprime ") + nom, dossier);
  return systeme_reel().supprime(dossier, nom);
}

int SystemeEspionne::cree_dossier(int dossier, const char* nom, mode_t droits) {
  signale(std::string("cree_dossier ") + nom, dossier);
  return systeme_reel().cree_dossier(dossier, nom, droits);
}

int SystemeEspionne::liste(int dossier, std::vector<std::string>& noms) {
  signale("liste", dossier);
  return systeme_reel().liste(dossier, noms);
}

int SystemeEspionne::lie(int dossier_de, const char* de, int dossier_vers, const char* vers) {
  // The descriptor passed on is that of the destination folder, not of the source.
  signale(std::string("lie ") + de + " " + vers, dossier_vers);
  return systeme_reel().lie(dossier_de, de, dossier_vers, vers);
}

int SystemeEspionne::supprime_dossier(int dossier, const char* nom) {
  signale(std::string("supprime_dossier ") + nom, dossier);
  return systeme_reel().supprime_dossier(dossier, nom);
}
