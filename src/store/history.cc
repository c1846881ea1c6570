/*
 * Turns the current six-file set into a numbered folder, lists and reads such folders back, and
 * prunes them. The path of a save is garde, which reads the set into memory and compares it, then
 * fait, which builds the folder, then confirme or the destructor, which settles whether it stays.
 * Listing by lis_historique feeds three users that depend on its order, sound entries first by
 * falling rank: the numbering in fait, the choice in retenues and the index matching in
 * nettoie_historique. File access goes through SystemeFichiers, and failures travel back as errno
 * values.
 */
#include "store/history.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "base/crc32c.h"
#include "base/descriptor.h"
#include "model/table_memory.h"
#include "store/atomic_replace.h"
#include "store/file_check.h"
#include "store/history_keeping.h"
#include "store/save_names.h"
#include "store/set_bytes.h"

namespace {

bool chiffres(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
int64_t jour_civil(int64_t a, int64_t m, int64_t j) {
  // Years are counted from March, so that a leap day falls at the end of its year. For 1970-01-01
  // this gives year 1969, era 4, year of era 369 and day 306 of that year, and the sum 584388 +
  // 135080 - 719468 is 0.
  a -= m <= 2;
  // Division truncates toward zero, so negative years are shifted first to round down.
  const int64_t ere = (a >= 0 ? a : a - 399) / 400;
  const int64_t ae = a - ere * 400;
  const int64_t jda = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + j - 1;
  const int64_t jde = ae * 365 + ae / 4 - ae / 100 + jda;
  return ere * 146097 + jde - 719468;
}

// Reads digits at fixed places without checking them, so the name must have passed
// nom_de_generation. An impossible date such as month 99 still gives a number.
int64_t jour_du_nom(const std::string& nom) {
  auto nombre = [&](size_t debut, size_t n) {
    int64_t v = 0;
    for (size_t k = debut; k < debut + n; ++k) v = v * 10 + (nom[k] - '0');
    return v;
  };
  return jour_civil(nombre(0, 4), nombre(5, 2), nombre(8, 2));
}

bool heure_locale(int64_t heure, std::tm& tm) {
  const std::time_t t = static_cast<std::time_t>(heure);
  return ::localtime_r(&t, &tm) != nullptr;
}

// Opens a folder under dossier, never through a link.
int ouvre_sous_dossier(SystemeFichiers& sys, int dossier, const char* nom, Descripteur& d) {
  return sys.ouvre(dossier, nom, O_RDONLY | O_DIRECTORY, 0, d);
}

// Reads the whole regular file under nom, of at most max bytes.
int lis_fichier(SystemeFichiers& sys, int dossier, const char* nom, size_t max, std::string& octets) {
  struct stat st;
  if (const int err = sys.examine(dossier, nom, st); err != 0) return err;
  if (!S_ISREG(st.st_mode)) return EINVAL;
  Descripteur d;
  const Ouverture o = ouvre_ordinaire(sys, dossier, nom, O_RDONLY, 0, d, st);
  if (o.pas_ordinaire) return EINVAL;
  if (o.err != 0) return o.err;
  // The size is checked before the buffer is allocated, so an oversized file costs no memory.
  if (static_cast<uint64_t>(st.st_size) > max) return EFBIG;
  octets.assign(static_cast<size_t>(st.st_size), '\0');
  const IssueLecture lu = sys.lit(d.fd(), octets.data(), octets.size());
  if (lu.fin_prematuree) return EIO;  // shrunk meanwhile
  if (lu.err != 0) return lu.err;
  return sys.ferme(d);
}

// ENOENT is kept apart from the other failures because lis_historique uses it to tell an absent
// manifest from a bad one. m may hold rejected bytes when this returns EBADMSG.
int lis_manifeste(SystemeFichiers& sys, int generation, Manifeste& m) {
  std::string octets;
  if (const int err = lis_fichier(sys, generation, NOM_MANIFESTE, sizeof m, octets); err != 0)
    return err;
  if (octets.size() != sizeof m) return EBADMSG;
  std::memcpy(&m, octets.data(), sizeof m);
  return manifeste_valide(m) ? 0 : EBADMSG;
}

// Writes a new file of the generation, flushed and closed: a copy of a
// data file under its name itself, in the generation's folder still
// without a manifest; the manifest under its temporary name, then renamed
// over its name.
int ecris_fichier(SystemeFichiers& sys, int dossier, const char* nom, const void* octets, size_t n,
                  bool sur_place) {
  NouveauFichier f(sys, dossier, nom, sur_place);
  const Ouverture o = f.cree();
  if (o.pas_ordinaire) return EEXIST;
  if (o.err != 0) return o.err;
  // The bytes are flushed and the file closed before the rename, so that the final name does not
  // come to stand for data still unwritten.
  if (const int err = f.ecrit(octets, n); err != 0) return err;
  if (const int err = f.synchronise(); err != 0) return err;
  if (const int err = f.ferme(); err != 0) return err;
  return f.renomme();
}

// A link refused by the file system itself (FAT, exFAT, some network
// file systems), or one too many: the file is copied instead.
bool lien_refuse(int err) {
  return err == EPERM || err == EOPNOTSUPP || err == EXDEV || err == EMLINK || err == ENOSYS ||
         err == EACCES;
}

}  // namespace

bool manifeste_valide(const Manifeste& m) {
  // The checksum covers the 252 bytes before crc, the same range that scelle_manifeste seals.
  if (m.crc != crc32c(&m, offsetof(Manifeste, crc))) return false;
  if (std::memcmp(m.marque, MARQUE_MANIFESTE, sizeof m.marque) != 0 || m.nb != NB_FICHIERS ||
      m.reserve != 0 || m.reserve2 != 0 || m.reserve3 != 0)
    return false;
  for (int i = 0; i < NB_FICHIERS; ++i)
    if (!entree_valide(m.fichiers[i], i)) return false;
  for (int32_t c : m.comptes)
    if (!compte_valide(c)) return false;
  return true;
}

// Tests the shape, not the date: each 0 of FORME stands for a digit and its other characters must
// match exactly. "2030-02-14_17-42-05.12" passes, a lone "." at the end does not, and the suffix
// has at most three digits, which matches the limit of 999 in fait.
bool nom_de_generation(std::string_view nom) {
  static constexpr std::string_view FORME = "0000-00-00_00-00-00";
  if (nom.size() < FORME.size()) return false;
  for (size_t k = 0; k < FORME.size(); ++k) {
    const bool chiffre = nom[k] >= '0' && nom[k] <= '9';
    if (FORME[k] == '0' ? !chiffre : nom[k] != FORME[k]) return false;
  }
  const std::string_view reste = nom.substr(FORME.size());
  return reste.empty() || (reste[0] == '.' && reste.size() <= 4 && chiffres(reste.substr(1)));
}

std::string nom_pour(int64_t heure) {
  std::tm tm{};
  if (!heure_locale(heure, tm)) return "1970-01-01_00-00-00";
  char nom[64];
  // The year is clamped to four digits, since a longer one would make a name that
  // nom_de_generation refuses.
  std::snprintf(nom, sizeof nom, "%04d-%02d-%02d_%02d-%02d-%02d", std::clamp(tm.tm_year + 1900, 0, 9999),
                tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
  return nom;
}

int lis_jeu(SystemeFichiers& sys, int dossier, JeuBrut& jeu) {
  for (int i = 0; i < NB_FICHIERS; ++i)
    if (const int err = lis_fichier(sys, dossier, nom_fichier(i), taille_maximale(i), jeu.octets[i]);
        err != 0)
      return err;
  return 0;
}

// The file must be exactly 20 bytes long. comptes may already be overwritten when a count out of
// range makes this false, so a caller must not use it then.
bool comptes_du_jeu(const JeuBrut& jeu, int32_t comptes[NB_TABLES]) {
  const std::string& n = jeu.octets[INDEX_NOMBRES];
  if (n.size() != TAILLE_NOMBRES) return false;
  std::memcpy(comptes, n.data(), TAILLE_NOMBRES);
  for (int i = 0; i < NB_TABLES; ++i)
    if (!compte_valide(comptes[i])) return false;
  return true;
}

bool tables_du_jeu(const JeuBrut& jeu, Tables& t) {
  int32_t comptes[NB_TABLES];
  if (!comptes_du_jeu(jeu, comptes)) return false;
  std::string_view tables[NB_TABLES];
  // The views borrow the bytes of jeu without copying them.
  for (int i = 0; i < NB_TABLES; ++i) tables[i] = jeu.octets[i];
  return tables_des_octets(comptes, tables, t);
}

int lis_historique(SystemeFichiers& sys, int dossier, std::vector<Generation>& g) {
  g.clear();
  Descripteur h;
  if (const int err = ouvre_sous_dossier(sys, dossier, DOSSIER_HISTORIQUE, h); err != 0) return err;
  std::vector<std::string> noms;
  if (const int err = sys.liste(h.fd(), noms); err != 0) return err;
  for (const std::string& nom : noms) {
    if (!nom_de_generation(nom)) continue;
    struct stat st;
    if (sys.examine(h.fd(), nom.c_str(), st) != 0 || !S_ISDIR(st.st_mode)) continue;
    Generation gen;
    gen.nom = nom;
    Descripteur d;
    if (ouvre_sous_dossier(sys, h.fd(), nom.c_str(), d) != 0) {
      // A folder that cannot be opened is still listed, as unsound, so that the cleanup can try to
      // remove it.
      g.push_back(std::move(gen));
      continue;
    }
    const int lu = lis_manifeste(sys, d.fd(), gen.m);
    // A manifest that is there but unreadable or invalid counts as present.
    gen.manifeste_la = lu != ENOENT;
    if (lu == 0) {
      gen.saine = true;
      for (int i = 0; i < NB_FICHIERS && gen.saine; ++i)
        gen.saine = sys.examine(d.fd(), nom_fichier(i), st) == 0 && S_ISREG(st.st_mode) &&
                    static_cast<uint64_t>(st.st_size) == gen.m.fichiers[i].taille;
    }
    // Drops whatever a rejected manifest left in gen.m, because the sort below compares numero for
    // unsound entries too.
    if (!gen.saine) gen.m = Manifeste{};
    g.push_back(std::move(gen));
  }
  // Rank comes before name, so a clock set back does not make an older generation look newer.
  // Unsound entries share rank 0 and fall back on the name.
  std::sort(g.begin(), g.end(), [](const Generation& a, const Generation& b) {
    if (a.saine != b.saine) return a.saine;
    if (a.m.numero != b.m.numero) return a.m.numero > b.m.numero;
    return a.nom > b.nom;
  });
  return 0;
}

int lis_generation(SystemeFichiers& sys, int dossier, const std::string& nom, Manifeste& m,
                   JeuBrut& jeu) {
  // The accepted shape holds no slash, so the name cannot lead out of the history folder.
  if (!nom_de_generation(nom)) return ENOENT;
  Descripteur h, d;
  if (const int err = ouvre_sous_dossier(sys, dossier, DOSSIER_HISTORIQUE, h); err != 0) return err;
  if (const int err = ouvre_sous_dossier(sys, h.fd(), nom.c_str(), d); err != 0) return err;
  // With the folder open, a missing manifest means a damaged generation, so ENOENT becomes
  // EBADMSG; ENOENT is left to mean that the generation itself is missing.
  if (const int err = lis_manifeste(sys, d.fd(), m); err != 0) return err == ENOENT ? EBADMSG : err;
  if (const int err = lis_jeu(sys, d.fd(), jeu); err != 0)
    return err == ENOENT || err == EFBIG || err == EINVAL ? EBADMSG : err;
  for (int i = 0; i < NB_FICHIERS; ++i)
    if (!correspond(m.fichiers[i], jeu.octets[i])) return EBADMSG;
  return 0;
}

// The input is newest first, so the first entry seen for a day is that day's last save. With today
// at 14 February, the daily rule reaches from 15 January to 13 February. Of 25 generations made
// today, the 5 oldest go, as today has no daily entry. If the local date cannot be found, only the
// 20 newest stay.
std::vector<bool> retenues(const std::vector<Generation>& g, int64_t maintenant) {
  std::tm tm{};
  const bool date = heure_locale(maintenant, tm);
  const int64_t aujourdhui = date ? jour_civil(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday) : 0;
  std::vector<bool> r(g.size(), false);
  std::vector<int64_t> jours_vus;
  for (size_t k = 0; k < g.size(); ++k) {
    const int64_t jour = jour_du_nom(g[k].nom);
    const bool premier_du_jour =
        std::find(jours_vus.begin(), jours_vus.end(), jour) == jours_vus.end();
    // Days are noted for the 20 newest as well, so a day whose last save is among them gets no
    // second entry.
    jours_vus.push_back(jour);
    r[k] = k < static_cast<size_t>(GARDEES_DERNIERES) ||
           (date && premier_du_jour && jour < aujourdhui && jour >= aujourdhui - GARDEES_JOURS);
  }
  return r;
}

// The save's side.

int efface_generation(SystemeFichiers& sys, int historique, const std::string& nom) {
  {
    // The inner block closes this descriptor before the folder itself is removed.
    Descripteur d;
    if (const int err = ouvre_sous_dossier(sys, historique, nom.c_str(), d); err != 0) return err;
    // The manifest first, and its removal on disk, so that no cut leaves
    // a manifest whose files are gone.
    const int err = sys.supprime(d.fd(), NOM_MANIFESTE);
    // A name already gone is no failure, here and below, so a removal cut short can be taken up
    // again.
    if (err != 0 && err != ENOENT) return err;
    if (err == 0)
      if (const int e = sys.synchronise(d.fd()); e != 0) return e;
    const std::string temporaire = nom_temporaire(NOM_MANIFESTE);
    // Index -1 stands for the temporary manifest, which an interrupted write may have left.
    for (int i = -1; i < NB_FICHIERS; ++i) {
      const char* n = i < 0 ? temporaire.c_str() : nom_fichier(i);
      if (const int e = sys.supprime(d.fd(), n); e != 0 && e != ENOENT) return e;
    }
  }
  // A name that is not the history's own keeps the folder.
  return sys.supprime_dossier(historique, nom.c_str());
}

// The member historique_ is still open while this body runs, and a failed removal is ignored.
GardeGeneration::~GardeGeneration() {
  if (!faite_ || confirmee_) return;
  efface_generation(sys_, historique_.fd(), nom_);
}

Conservation GardeGeneration::garde(const Journal& nouveau) {
  JeuBrut ancien;
  if (const int err = lis_jeu(sys_, dossier_, ancien); err != 0)
    return err == ENOENT ? Conservation{} : Conservation{Conservation::NON_GARDEE, "", err};
  bool change = false;
  // Contents are compared with the new journal, so saving identical data makes no generation.
  for (int i = 0; i < NB_FICHIERS; ++i) change = change || !correspond(nouveau, i, ancien.octets[i]);
  if (!change) return Conservation{Conservation::INCHANGE, "", 0};
  const int err = fait(ancien);
  if (err == 0) return Conservation{Conservation::GARDEE, nom_, 0};
  if (faite_) efface_generation(sys_, historique_.fd(), nom_);
  // Cleared so that the destructor does not try the removal a second time.
  faite_ = false;
  return Conservation{Conservation::NON_GARDEE, "", err};
}

int GardeGeneration::fait(const JeuBrut& ancien) {
  Manifeste m;
  // Zeroes the reserved fields, which manifeste_valide requires to be 0.
  std::memset(&m, 0, sizeof m);
  std::memcpy(m.marque, MARQUE_MANIFESTE, sizeof m.marque);
  m.nb = NB_FICHIERS;
  m.heure = sys_.horloge();
  // An earlier set that holds no valid counts is kept all the same.
  if (!comptes_du_jeu(ancien, m.comptes)) std::memset(m.comptes, 0, sizeof m.comptes);
  for (int i = 0; i < NB_FICHIERS; ++i)
    m.fichiers[i] = entree_de(i, ancien.octets[i].data(), ancien.octets[i].size());

  int err = ouvre_sous_dossier(sys_, dossier_, DOSSIER_HISTORIQUE, historique_);
  if (err == ENOENT) {
    // Its name on disk before anything in it counts, and before the
    // commit record's may be.
    if (err = sys_.cree_dossier(dossier_, DOSSIER_HISTORIQUE, 0700); err != 0 && err != EEXIST)
      return err;
    if (err = sys_.synchronise(dossier_); err != 0) return err;
    err = ouvre_sous_dossier(sys_, dossier_, DOSSIER_HISTORIQUE, historique_);
  }
  if (err != 0) return err;
  const int h = historique_.fd();

  std::vector<Generation> avant;
  if (err = lis_historique(sys_, dossier_, avant); err != 0) return err;
  // The front entry has the highest rank among the sound ones: after 41 comes 42, and with no
  // sound entry the count starts at 1.
  m.numero = avant.empty() || !avant.front().saine ? 1 : avant.front().m.numero + 1;
  // Sealed once its last field, numero, is set; a later change to m would break the checksum.
  scelle_manifeste(m);

  // The name of this second, or the first of .2 to .999 still free.
  const std::string base = nom_pour(m.heure);
  for (int n = 1;; ++n) {
    if (n > 999) return EEXIST;
    nom_ = n == 1 ? base : base + "." + std::to_string(n);
    // Making the folder is itself the test that the name is free, with no gap between a check and
    // the creation.
    err = sys_.cree_dossier(h, nom_.c_str(), 0700);
    if (err != EEXIST) break;
  }
  if (err != 0) return err;
  faite_ = true;
  Descripteur g;
  if (err = ouvre_sous_dossier(sys_, h, nom_.c_str(), g); err != 0) return err;

  bool copie = false;
  for (int i = 0; i < NB_FICHIERS; ++i) {
    if (!copie) {
      // A link shares the inode of the live file, so the kept content lasts only as long as that
      // file is replaced by a rename and not rewritten in place.
      err = sys_.lie(dossier_, nom_fichier(i), g.fd(), nom_fichier(i));
      if (err == 0) continue;
      if (!lien_refuse(err)) return err;
      // After one refusal the remaining files are copied from the bytes in memory, without trying
      // links again. Files already linked stay so.
      copie = true;
    }
    if (err = ecris_fichier(sys_, g.fd(), nom_fichier(i), ancien.octets[i].data(),
                            ancien.octets[i].size(), true);
        err != 0)
      return err;
  }
  // The six names on disk before the manifest may name them.
  if (err = sys_.synchronise(g.fd()); err != 0) return err;
  if (err = ecris_fichier(sys_, g.fd(), NOM_MANIFESTE, &m, sizeof m, false); err != 0) return err;
  if (err = sys_.synchronise(g.fd()); err != 0) return err;
  // Flushes the history folder too, so that the generation's own name is on disk before garde
  // reports it kept.
  return sys_.synchronise(h);
}

void scelle_manifeste(Manifeste& m) { m.crc = crc32c(&m, offsetof(Manifeste, crc)); }

void nettoie_historique(SystemeFichiers& sys, int dossier, const std::string& nouvelle) {
  std::vector<Generation> g;
  if (lis_historique(sys, dossier, g) != 0) return;
  Descripteur h;
  if (ouvre_sous_dossier(sys, dossier, DOSSIER_HISTORIQUE, h) != 0) return;
  std::vector<Generation> saines;
  for (const Generation& gen : g)
    if (gen.saine) saines.push_back(gen);
  const std::vector<bool> r = retenues(saines, sys.horloge());
  for (size_t k = 0; k < g.size(); ++k) {
    // Sound entries come first in g, so index k means the same entry in g and in saines. Testing
    // saine first also keeps k within r, which is shorter when unsound entries follow.
    const bool garder = g[k].saine && r[k];
    if (!garder && g[k].nom != nouvelle) efface_generation(sys, h.fd(), g[k].nom);
  }
}
