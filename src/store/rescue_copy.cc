#include "store/rescue_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "base/crc32c.h"
#include "store/atomic_replace.h"
#include "store/save_names.h"
#include "store/set_bytes.h"
#include "model/table_memory.h"

namespace {

// The identity, the counts, then every table at its capacity.
size_t corps_max() {
  size_t n = sizeof(EmpreinteSecours) + TAILLE_NOMBRES;
  for (int i = 0; i < NB_TABLES; ++i) n += taille_maximale(i);
  return n;
}

uint64_t hachage(const std::string& s) {
  uint64_t h = 0xcbf29ce484222325u;
  for (unsigned char c : s) h = (h ^ c) * 0x100000001b3u;
  return h;
}

bool chiffres(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

constexpr IssueSecours REFUS{IssueSecours::REFUSE};

// Opens the name in the folder d as a folder, never through a link.
IssueSecours ouvre_dans(SystemeFichiers& sys, int d, const char* nom, Descripteur& r) {
  const int err = sys.ouvre(d, nom, O_RDONLY | O_DIRECTORY, 0, r);
  struct stat st;
  if (err == ELOOP || (err == ENOTDIR && sys.examine(d, nom, st) == 0 && S_ISLNK(st.st_mode)))
    return REFUS;
  return IssueSecours::de(err);
}

// Opens an absolute path one name at a time from /, never through a link.
// Folders of root's may be passed through until the first of the user's
// (/, /home), then each one must be the user's. A missing one is made,
// 0700, when cree and only inside a folder of the user's. None is chmod-ed.
IssueSecours ouvre_chemin(SystemeFichiers& sys, const std::string& chemin, bool cree,
                          Descripteur& r) {
  if (chemin.empty() || chemin[0] != '/') return {IssueSecours::SANS_DOSSIER};
  const uid_t moi = ::geteuid();
  Descripteur d;
  if (const int err = sys.ouvre_dossier("/", d)) return IssueSecours::de(err);
  struct stat st;
  if (const int err = sys.examine_ouvert(d.fd(), st)) return IssueSecours::de(err);
  bool chez_moi = st.st_uid == moi;
  if (!chez_moi && st.st_uid != 0) return REFUS;
  size_t debut = 1;
  while (debut < chemin.size()) {
    size_t fin = chemin.find('/', debut);
    if (fin == std::string::npos) fin = chemin.size();
    const std::string nom = chemin.substr(debut, fin - debut);
    debut = fin + 1;
    if (nom.empty() || nom == ".") continue;
    if (nom == "..") return REFUS;
    Descripteur s;
    IssueSecours e = ouvre_dans(sys, d.fd(), nom.c_str(), s);
    if (e == IssueSecours{IssueSecours::ECHEC, ENOENT} && cree) {
      if (!chez_moi) return REFUS;
      if (const int err = sys.cree_dossier(d.fd(), nom.c_str(), 0700); err != 0 && err != EEXIST)
        return IssueSecours::de(err);
      e = ouvre_dans(sys, d.fd(), nom.c_str(), s);
    }
    if (!e.faite()) return e;
    if (const int err = sys.examine_ouvert(s.fd(), st)) return IssueSecours::de(err);
    if (st.st_uid == moi)
      chez_moi = true;
    else if (chez_moi || st.st_uid != 0)
      return REFUS;
    d = std::move(s);
  }
  if (!chez_moi) return REFUS;
  r = std::move(d);
  return {};
}

EmpreinteSecours image(const Empreinte& e) {
  EmpreinteSecours r{};
  for (int i = 0; i < NB_FICHIERS; ++i) {
    const EmpreinteFichier& f = e.fichiers[i];
    r.fichiers[i] = {f.existe ? 1u : 0u, f.peripherique, f.inode, f.taille, f.modification,
                     f.changement};
  }
  return r;
}

// Each file present, or missing and nothing else known of it: as image
// writes them.
bool identite_valide(const EmpreinteSecours& s) {
  for (const EmpreinteSecours::Fichier& f : s.fichiers) {
    if (f.existe > 1) return false;
    if (f.existe == 0 && (f.peripherique != 0 || f.inode != 0 || f.taille != 0 ||
                          f.modification != 0 || f.changement != 0))
      return false;
  }
  return true;
}

Empreinte empreinte_de(const EmpreinteSecours& s) {
  Empreinte r;
  for (int i = 0; i < NB_FICHIERS; ++i) {
    const EmpreinteSecours::Fichier& f = s.fichiers[i];
    if (f.existe != 0)
      r.fichiers[i] = {true, f.peripherique, f.inode, f.taille, f.modification, f.changement};
  }
  return r;
}

}  // namespace

std::string dossier_secours(const char* xdg_state_home, const char* home) {
  if (xdg_state_home != nullptr && xdg_state_home[0] == '/')
    return std::string(xdg_state_home) + "/billetterie";
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/state/billetterie";
  return "";
}

std::string chemin_absolu(const std::string& dossier) {
  std::string r;
  if (char* reel = ::realpath(dossier.c_str(), nullptr)) {
    r = reel;
    std::free(reel);
    return r;
  }
  if (!dossier.empty() && dossier[0] == '/') {
    r = dossier;
  } else {
    char ici[PATH_MAX];
    if (::getcwd(ici, sizeof ici) == nullptr) return dossier;
    r = std::string(ici) + "/" + dossier;
  }
  while (r.size() > 1 && r.back() == '/') r.pop_back();
  return r;
}

std::string nom_secours(const std::string& chemin) {
  static const char HEXA[] = "0123456789ABCDEF";
  std::string r;
  for (unsigned char c : chemin) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
        c == '_') {
      r += static_cast<char>(c);
    } else {
      r += '%';
      r += HEXA[c >> 4];
      r += HEXA[c & 15];
    }
  }
  if (r.size() <= 200) return r;
  r.resize(180);
  r += '~';
  const uint64_t h = hachage(chemin);
  for (int i = 60; i >= 0; i -= 4) r += HEXA[(h >> i) & 15];
  return r;
}

namespace {

// The checksum of layouts 1 and 2, which the CRC-32C replaced.
uint64_t somme_ancienne(const char* p, size_t n) {
  uint64_t h = 0xcbf29ce484222325u;
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t w;
    std::memcpy(&w, p + i, 8);
    h = (h ^ w) * 0x100000001b3u;
    h ^= h >> 29;
  }
  for (; i < n; ++i) h = (h ^ static_cast<unsigned char>(p[i])) * 0x100000001b3u;
  return h ^ n;
}

}  // namespace

uint64_t somme_secours(uint32_t version, const char* octets, size_t n) {
  return version >= VERSION_SECOURS ? crc32c(octets, n) : somme_ancienne(octets, n);
}

Secours::Secours(std::string dossier, std::string base, long numero, SystemeFichiers& sys)
    : sys_(&sys),
      dossier_(std::move(dossier)),
      base_(std::move(base)),
      nom_(base_ + "." + std::to_string(numero)) {}

IssueSecours Secours::ouvre_dossier(bool cree) {
  if (dossier_fd_) return {};
  if (dossier_.empty()) return {IssueSecours::SANS_DOSSIER};
  if (refuse_) return REFUS;
  Descripteur d;
  if (const IssueSecours e = ouvre_chemin(*sys_, dossier_, cree, d); !e.faite()) {
    refuse_ = e.raison == IssueSecours::REFUSE;
    return e;
  }
  // The folder is the user's: one open to others is closed to them.
  struct stat st;
  if (const int err = sys_->examine_ouvert(d.fd(), st)) return IssueSecours::de(err);
  if ((st.st_mode & 077) != 0)
    if (const int err = sys_->change_droits(d.fd(), 0700)) return IssueSecours::de(err);
  dossier_fd_ = std::move(d);
  return {};
}

namespace {

// Reads and checks a whole copy; false when it is damaged or of another
// layout.
bool lis_copie(SystemeFichiers& sys, int fd, CopieTrouvee& c) {
  struct stat st;
  if (sys.examine_ouvert(fd, st) != 0) return false;
  if (st.st_size < static_cast<off_t>(sizeof(EnTeteSecours)) ||
      st.st_size > static_cast<off_t>(sizeof(EnTeteSecours) + corps_max()))
    return false;
  EnTeteSecours e;
  if (!sys.lit(fd, &e, sizeof e).entiere()) return false;
  const bool avec_empreinte =
      e.version == VERSION_SECOURS || e.version == VERSION_SECOURS_SOMME_ANCIENNE;
  if (std::memcmp(e.magie, MAGIE_SECOURS, sizeof e.magie) != 0 ||
      (!avec_empreinte && e.version != VERSION_SECOURS_SANS_EMPREINTE) || e.reserve != 0 ||
      e.moment < 0 || e.moment > MOMENT_MAX ||
      e.longueur != static_cast<uint64_t>(st.st_size) - sizeof e)
    return false;
  c.corps.resize(e.longueur);
  if (!sys.lit(fd, c.corps.data(), c.corps.size()).entiere()) return false;
  if (somme_secours(e.version, c.corps.data(), c.corps.size()) != e.somme) return false;
  c.base = Empreinte{};
  if (avec_empreinte) {
    EmpreinteSecours base;
    if (c.corps.size() < sizeof base) return false;
    std::memcpy(&base, c.corps.data(), sizeof base);
    if (!identite_valide(base)) return false;
    c.base = empreinte_de(base);
    c.corps.erase(c.corps.begin(), c.corps.begin() + sizeof base);
  }
  if (c.corps.size() < TAILLE_NOMBRES) return false;
  std::memcpy(c.comptes, c.corps.data(), TAILLE_NOMBRES);
  size_t attendu = TAILLE_NOMBRES;
  for (int i = 0; i < NB_TABLES; ++i) {
    if (!compte_valide(c.comptes[i])) return false;
    attendu += static_cast<size_t>(c.comptes[i]) * taille_enregistrement(i);
  }
  c.moment = e.moment;
  return attendu == c.corps.size();
}

// How many more looks a copy found held gets, an instant apart.
constexpr int REGARDS_DE_PLUS = 3;

void attends_un_instant() {
  struct timespec t = {0, 20 * 1000 * 1000};
  while (nanosleep(&t, &t) != 0 && errno == EINTR) {
  }
}

// Calls f(nom, fd) for each copy of base in the folder d that a running
// instance holds locked, opened read-only (of this user's alone when
// miennes), until f returns true.
template <class F>
void pour_chaque_copie_tenue(SystemeFichiers& sys, int d, const std::string& base, bool miennes,
                             F f) {
  std::vector<std::string> noms;
  if (sys.liste(d, noms) != 0) return;
  const std::string debut = base + ".";
  for (const std::string& nom : noms) {
    if (nom.compare(0, debut.size(), debut) != 0 ||
        !chiffres(std::string_view(nom).substr(debut.size())))
      continue;
    Descripteur fd;
    struct stat st;
    if (sys.ouvre(d, nom.c_str(), O_RDONLY | O_NONBLOCK, 0, fd) != 0 ||
        sys.examine_ouvert(fd.fd(), st) != 0 || !S_ISREG(st.st_mode) ||
        (miennes && st.st_uid != ::geteuid()))
      continue;
    // Not held: no instance runs with it. Taken here, the lock is given
    // back as fd goes.
    if (sys.verrouille(fd.fd()) != EWOULDBLOCK) continue;
    if (f(nom, fd)) return;
  }
}

}  // namespace

Recherche Secours::cherche() {
  Recherche r;
  if (!ouvre_dossier(false).faite()) return r;
  SystemeFichiers& sys = *sys_;
  const int d = dossier_fd_.fd();
  std::vector<std::string> noms;
  if (sys.liste(d, noms) != 0) return r;

  const std::string debut = base_ + ".";
  // A copy held is looked at again a moment later, a few times: another
  // program that looks whether a session runs takes its lock for an
  // instant. A running instance holds its own all along.
  enum Vue { LAISSEE, TENUE };
  const auto regarde = [&](const std::string& nom) -> Vue {
    if (nom.compare(0, debut.size(), debut) != 0) return LAISSEE;
    const std::string_view reste = std::string_view(nom).substr(debut.size());
    const std::string fin = nom_temporaire("");
    const bool temporaire = reste.size() > fin.size() && reste.ends_with(fin) &&
                            chiffres(reste.substr(0, reste.size() - fin.size()));
    if (!temporaire && !chiffres(reste)) return LAISSEE;

    Descripteur fd;
    struct stat st;
    const int ouverture = sys.ouvre(d, nom.c_str(), O_RDONLY | O_NONBLOCK, 0, fd);
    if (ouverture == ENOENT) return LAISSEE;  // its instance has removed it since
    if (ouverture != 0 || sys.examine_ouvert(fd.fd(), st) != 0 || !S_ISREG(st.st_mode) ||
        st.st_uid != ::geteuid()) {
      if (!temporaire) r.refusees.push_back(dossier_ + "/" + nom);
      return LAISSEE;
    }
    // Held: its instance still runs, or a look of the companion's holds it
    // for an instant.
    if (sys.verrouille(fd.fd()) != 0) return TENUE;
    // Replaced since it was opened: its instance still runs too.
    struct stat la;
    if (sys.examine(d, nom.c_str(), la) != 0 || la.st_ino != st.st_ino || la.st_dev != st.st_dev)
      return LAISSEE;
    if (temporaire) {  // left by an instance killed while it wrote
      sys.supprime(d, nom.c_str());
      return LAISSEE;
    }
    CopieTrouvee c;
    c.nom = nom;
    if (!lis_copie(sys, fd.fd(), c)) {
      const std::string ecartee = nom + SUFFIXE_ABIMEE;
      if (sys.renomme(d, nom.c_str(), ecartee.c_str()) == 0)
        r.abimees.push_back(dossier_ + "/" + ecartee);
      else
        r.refusees.push_back(dossier_ + "/" + nom);
      return LAISSEE;
    }
    c.fd = std::move(fd);
    r.copies.push_back(std::move(c));
    return LAISSEE;
  };
  std::vector<std::string> tenues;
  for (const std::string& nom : noms)
    if (regarde(nom) == TENUE) tenues.push_back(nom);
  for (int essai = 0; essai < REGARDS_DE_PLUS && !tenues.empty(); ++essai) {
    attends_un_instant();
    std::vector<std::string> encore;
    for (const std::string& nom : tenues)
      if (regarde(nom) == TENUE) encore.push_back(nom);
    tenues.swap(encore);
  }
  std::sort(r.copies.begin(), r.copies.end(), [&](const CopieTrouvee& a, const CopieTrouvee& b) {
    if ((a.nom == nom_) != (b.nom == nom_)) return a.nom == nom_;
    return a.moment > b.moment;
  });
  return r;
}

bool Secours::copie_tenue() {
  if (!ouvre_dossier(false).faite()) return false;
  bool tenue = false;
  pour_chaque_copie_tenue(*sys_, dossier_fd_.fd(), base_, false,
                          [&](const std::string&, Descripteur&) { return tenue = true; });
  return tenue;
}

void charge_copie(const CopieTrouvee& c, Tables& t) {
  std::string_view tables[NB_TABLES];
  size_t lu = TAILLE_NOMBRES;
  for (int i = 0; i < NB_TABLES; ++i) {
    const size_t n = static_cast<size_t>(c.comptes[i]) * taille_enregistrement(i);
    tables[i] = std::string_view(c.corps.data() + lu, n);
    lu += n;
  }
  // Read whole and checked: the sizes are those of its counts.
  tables_des_octets(c.comptes, tables, t);
}

std::vector<CopieTrouvee> copies_en_cours(const std::string& dossier, const std::string& base,
                                          SystemeFichiers& sys) {
  std::vector<CopieTrouvee> r;
  Descripteur d;
  if (dossier.empty() || !ouvre_chemin(sys, dossier, false, d).faite()) return r;
  pour_chaque_copie_tenue(sys, d.fd(), base, true, [&](const std::string& nom, Descripteur& fd) {
    CopieTrouvee c;
    c.nom = nom;
    if (lis_copie(sys, fd.fd(), c)) r.push_back(std::move(c));
    return false;
  });
  std::sort(r.begin(), r.end(),
            [](const CopieTrouvee& a, const CopieTrouvee& b) { return a.moment > b.moment; });
  return r;
}

void Secours::reprend(CopieTrouvee&& c, Tables& t) {
  charge_copie(c, t);
  // Under this instance's name, so that the names of running instances
  // stay their process numbers; the lock goes with the file.
  if (c.nom != nom_ && sys_->renomme(dossier_fd_.fd(), c.nom.c_str(), nom_.c_str()) != 0)
    nom_ = c.nom;
  copie_ = std::move(c.fd);
}

void Secours::ecarte(CopieTrouvee&& c) {
  sys_->supprime(dossier_fd_.fd(), c.nom.c_str());
  sys_->synchronise(dossier_fd_.fd());
  c.fd = Descripteur();
}

IssueSecours Secours::ecris(const Tables& t, int64_t moment, const Empreinte& base) {
  if (moment < 0 || moment > MOMENT_MAX) return IssueSecours::de(EINVAL);
  if (const IssueSecours e = ouvre_dossier(true); !e.faite()) return e;
  SystemeFichiers& sys = *sys_;
  const int d = dossier_fd_.fd();

  // The whole copy in one buffer, kept from one write to the next.
  int32_t comptes[NB_TABLES];
  for (int i = 0; i < NB_TABLES; ++i) comptes[i] = *comptes_de(t)[i];
  size_t longueur = sizeof(EmpreinteSecours) + TAILLE_NOMBRES;
  for (int i = 0; i < NB_TABLES; ++i) {
    if (!compte_valide(comptes[i])) return IssueSecours::de(EINVAL);
    longueur += static_cast<size_t>(comptes[i]) * taille_enregistrement(i);
  }
  tampon_.resize(sizeof(EnTeteSecours) + longueur);
  char* corps = tampon_.data() + sizeof(EnTeteSecours);
  const EmpreinteSecours identite = image(base);
  std::memcpy(corps, &identite, sizeof identite);
  std::memcpy(corps + sizeof identite, comptes, TAILLE_NOMBRES);
  size_t ecrit = sizeof identite + TAILLE_NOMBRES;
  for (int i = 0; i < NB_TABLES; ++i) {
    const size_t n = static_cast<size_t>(comptes[i]) * taille_enregistrement(i);
    std::memcpy(corps + ecrit, debut_table(t, i), n);
    ecrit += n;
  }
  EnTeteSecours e{};
  std::memcpy(e.magie, MAGIE_SECOURS, sizeof e.magie);
  e.version = VERSION_SECOURS;
  e.moment = moment;
  e.somme = somme_secours(e.version, corps, longueur);
  e.longueur = longueur;
  std::memcpy(tampon_.data(), &e, sizeof e);

  // Locked before a byte is written: a look of another's never takes it
  // for a free copy.
  NouveauFichier nouveau(sys, d, nom_);
  Ouverture o = nouveau.cree(O_RDWR);
  if (o.pas_ordinaire) {
    // Whatever else is left under the name in the user's own folder goes
    // too, when it can.
    sys.supprime(d, nouveau.temporaire().c_str());
    o = nouveau.cree(O_RDWR);
  }
  if (o.pas_ordinaire) return IssueSecours::de(EEXIST);
  if (o.err != 0) return IssueSecours::de(o.err);
  if (const int e = sys.verrouille(nouveau.fd())) return IssueSecours::de(e);
  if (const int e = nouveau.ecrit(tampon_.data(), tampon_.size())) return IssueSecours::de(e);
  if (const int e = nouveau.synchronise()) return IssueSecours::de(e);
  if (const int e = nouveau.renomme()) return IssueSecours::de(e);
  // The new copy is in place: its lock is the one held from now on.
  copie_ = nouveau.libere();
  return IssueSecours::de(sys.synchronise(d));
}

void Secours::supprime() {
  if (!copie_) return;
  sys_->supprime(dossier_fd_.fd(), nom_.c_str());
  sys_->synchronise(dossier_fd_.fd());
  copie_ = Descripteur();
}
