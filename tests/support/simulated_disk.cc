#include "support/simulated_disk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "base/whole_io.h"

DisqueSimule::DisqueSimule(const Etat& depart) {
  for (const auto& [nom, e] : depart)
    noms_[nom] = std::make_shared<Inode>(Inode{e.octets, e.octets, e.droits, e.dossier});
  durables_ = noms_;
}

int DisqueSimule::entre(std::string trace) {
  if (mort_) return EIO;
  ++compte_;
  if (espion) espion(trace);
  trace_.push_back(std::move(trace));
  if (compte_ == plantage_) {
    mort_ = true;
    throw Plantage{};
  }
  return compte_ == echec_ ? erreur_ : 0;
}

Descripteur DisqueSimule::nouveau_descripteur(Ouvert o) {
  // A real descriptor, so that whoever owns it may close it.
  Descripteur d(::open("/dev/null", O_RDONLY | O_CLOEXEC));
  ouverts_[d.fd()] = std::move(o);
  return d;
}

DisqueSimule::Ouvert* DisqueSimule::ouvert(int fd) {
  const auto o = ouverts_.find(fd);
  return o == ouverts_.end() ? nullptr : &o->second;
}

int DisqueSimule::ouvre_dossier(const std::string& chemin, Descripteur& d) {
  if (const int err = entre("ouvre_dossier " + chemin)) return err;
  d = nouveau_descripteur(Ouvert{});
  return 0;
}

int DisqueSimule::verrouille(int) {
  if (const int err = entre("verrouille")) return err;
  return verrou_tenu ? EWOULDBLOCK : 0;
}

int DisqueSimule::examine(int, const char* nom, struct stat& st) {
  if (const int err = entre(std::string("examine ") + nom)) return err;
  const auto n = noms_.find(nom);
  if (n == noms_.end()) return ENOENT;
  decrit(*n->second, st);
  return 0;
}

void DisqueSimule::decrit(const Inode& inode, struct stat& st) {
  std::memset(&st, 0, sizeof st);
  st.st_mode = inode.dossier ? (S_IFDIR | 0755) : (S_IFREG | inode.droits);
  st.st_size = static_cast<off_t>(inode.octets.size());
  st.st_uid = geteuid();
  st.st_gid = getegid();
}

int DisqueSimule::accede(int, const char* nom) {
  if (const int err = entre(std::string("accede ") + nom)) return err;
  const auto n = noms_.find(nom);
  if (n == noms_.end()) return ENOENT;
  return (n->second->droits & 0600) == 0600 ? 0 : EACCES;
}

int DisqueSimule::ouvre(int, const char* nom, int drapeaux, mode_t droits, Descripteur& d) {
  if (const int err = entre(std::string("ouvre ") + nom)) return err;
  auto n = noms_.find(nom);
  if (n != noms_.end()) {
    if ((drapeaux & O_CREAT) && (drapeaux & O_EXCL)) return EEXIST;
    if (n->second->dossier && (drapeaux & O_ACCMODE) != O_RDONLY) return EISDIR;
    d = nouveau_descripteur(Ouvert{n->second});
    return 0;
  }
  if (!(drapeaux & O_CREAT)) return ENOENT;
  auto inode = std::make_shared<Inode>(Inode{"", "", static_cast<mode_t>(droits & 0755), false});
  noms_[nom] = inode;
  attentes_.push_back(Attente{Attente::POSE, nom, "", inode, ""});
  d = nouveau_descripteur(Ouvert{inode});
  return 0;
}

int DisqueSimule::examine_ouvert(int fd, struct stat& st) {
  if (const int err = entre("examine_ouvert")) return err;
  Ouvert* o = ouvert(fd);
  if (o == nullptr || !o->inode) return EBADF;
  decrit(*o->inode, st);
  return 0;
}

int DisqueSimule::rend_bloquant(int fd) {
  if (const int err = entre("rend_bloquant")) return err;
  return ouvert(fd) == nullptr ? EBADF : 0;
}

int DisqueSimule::lit(int fd, void* dest, size_t n) {
  if (const int err = entre("lit")) return err;
  Ouvert* o = ouvert(fd);
  if (o == nullptr || !o->inode) return EBADF;
  if (o->inode->dossier) return EISDIR;
  const std::string& octets = o->inode->octets;
  const size_t k = std::min(n, octets.size() - std::min(o->position, octets.size()));
  std::memcpy(dest, octets.data() + o->position, k);
  o->position += k;
  return k < n ? FIN_PREMATUREE : 0;
}

int DisqueSimule::ecrit(int fd, const void* src, size_t n) {
  if (const int err = entre("ecrit")) return err;
  Ouvert* o = ouvert(fd);
  if (o == nullptr || !o->inode) return EBADF;
  std::string& octets = o->inode->octets;
  if (octets.size() < o->position + n) octets.resize(o->position + n);
  std::memcpy(octets.data() + o->position, src, n);
  o->position += n;
  attentes_.push_back(Attente{Attente::DONNEES, "", "", o->inode, octets});
  return 0;
}

int DisqueSimule::change_droits(int fd, mode_t droits) {
  if (const int err = entre("change_droits")) return err;
  Ouvert* o = ouvert(fd);
  if (o == nullptr || !o->inode) return EBADF;
  o->inode->droits = droits;
  return 0;
}

int DisqueSimule::change_proprietaire(int fd, uid_t, gid_t) {
  if (const int err = entre("change_proprietaire")) return err;
  return ouvert(fd) == nullptr ? EBADF : 0;
}

int DisqueSimule::lance_ecriture(int) { return entre("lance_ecriture"); }

int DisqueSimule::synchronise(int fd) {
  Ouvert* o = ouvert(fd);
  if (const int err = entre(o && !o->inode ? "synchronise dossier" : "synchronise")) return err;
  if (o == nullptr) return EBADF;
  if (!o->inode) {
    durables_ = noms_;
    std::erase_if(attentes_, [](const Attente& a) { return a.genre != Attente::DONNEES; });
  } else {
    o->inode->durables = o->inode->octets;
    std::erase_if(attentes_, [&](const Attente& a) {
      return a.genre == Attente::DONNEES && a.inode == o->inode;
    });
  }
  return 0;
}

int DisqueSimule::ferme(Descripteur& d) {
  ouverts_.erase(d.fd());
  const int err = entre("ferme");
  const int e = d.ferme();
  return err != 0 ? err : e;
}

int DisqueSimule::renomme(int, const char* de, const char* vers) {
  if (const int err = entre(std::string("renomme ") + de + " " + vers)) return err;
  const auto n = noms_.find(de);
  if (n == noms_.end()) return ENOENT;
  const auto cible = noms_.find(vers);
  if (cible != noms_.end() && cible->second->dossier != n->second->dossier)
    return cible->second->dossier ? EISDIR : ENOTDIR;
  auto inode = n->second;
  noms_.erase(n);
  noms_[vers] = inode;
  attentes_.push_back(Attente{Attente::RENOMME, de, vers, nullptr, ""});
  return 0;
}

int DisqueSimule::supprime(int, const char* nom) {
  if (const int err = entre(std::string("supprime ") + nom)) return err;
  const auto n = noms_.find(nom);
  if (n == noms_.end()) return ENOENT;
  if (n->second->dossier) return EISDIR;
  noms_.erase(n);
  attentes_.push_back(Attente{Attente::SUPPRIME, nom, "", nullptr, ""});
  return 0;
}

Etat DisqueSimule::etat() const {
  Etat e;
  for (const auto& [nom, inode] : noms_)
    e[nom] = Entree{inode->octets, inode->droits, inode->dossier};
  return e;
}

Etat DisqueSimule::coupe(int omise, bool toutes) const {
  Noms noms = durables_;
  std::map<const Inode*, std::string> ecrits;
  for (int k = 0; k < static_cast<int>(attentes_.size()); ++k) {
    if (toutes || k == omise) continue;
    const Attente& a = attentes_[k];
    switch (a.genre) {
      case Attente::POSE:
        noms[a.nom] = a.inode;
        break;
      case Attente::RENOMME:
        if (const auto n = noms.find(a.nom); n != noms.end()) {
          auto inode = n->second;
          noms.erase(n);
          noms[a.vers] = inode;
        }
        break;
      case Attente::SUPPRIME:
        noms.erase(a.nom);
        break;
      case Attente::DONNEES:
        ecrits[a.inode.get()] = a.octets;
        break;
    }
  }
  Etat e;
  for (const auto& [nom, inode] : noms) {
    const auto ecrit = ecrits.find(inode.get());
    e[nom] = Entree{ecrit != ecrits.end() ? ecrit->second : inode->durables, inode->droits,
                    inode->dossier};
  }
  return e;
}

std::vector<Etat> DisqueSimule::coupures() const {
  std::vector<Etat> r = {coupe(-1, true)};
  for (int k = 0; k < static_cast<int>(attentes_.size()); ++k) {
    Etat e = coupe(k, false);
    if (std::find(r.begin(), r.end(), e) == r.end()) r.push_back(std::move(e));
  }
  return r;
}

int SystemeEspionne::ouvre_dossier(const std::string& chemin, Descripteur& d) {
  signale("ouvre_dossier " + chemin, -1);
  return systeme_reel().ouvre_dossier(chemin, d);
}

int SystemeEspionne::verrouille(int dossier) {
  signale("verrouille", dossier);
  return systeme_reel().verrouille(dossier);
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
  return systeme_reel().ouvre(dossier, nom, drapeaux, droits, d);
}

int SystemeEspionne::examine_ouvert(int fd, struct stat& st) {
  signale("examine_ouvert", fd);
  return systeme_reel().examine_ouvert(fd, st);
}

int SystemeEspionne::rend_bloquant(int fd) {
  signale("rend_bloquant", fd);
  return systeme_reel().rend_bloquant(fd);
}

int SystemeEspionne::lit(int fd, void* dest, size_t n) {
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
