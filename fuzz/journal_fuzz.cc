// What an interrupted save may have left, arbitrary: a commit record of
// any length, its own temporary, the six temporary files, data files
// already renamed, over a saved set. What the recovery's checks foresee
// (prevoit_recuperation, as billetterie-donnees reads it) is what the next
// load does: it stops with the same code touching nothing, or completes
// the record or clears the temporaries; then nothing of the save is left.
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

#include "store/commit_record.h"
#include "store/save_and_load.h"
#include "store/save_names.h"
#include "store/file_error.h"
#include "store/recovery.h"
#include "temp_dir.h"

namespace {

void verifie(bool condition) {
  if (!condition) std::abort();
}

void ecris(const std::string& chemin, const void* octets, size_t n) {
  std::ofstream o(chemin, std::ios::binary);
  o.write(static_cast<const char*>(octets), static_cast<std::streamsize>(n));
}

// Every name of the directory with its bytes.
std::map<std::string, std::string> contenu(const std::string& dossier) {
  std::map<std::string, std::string> r;
  for (const auto& e : std::filesystem::directory_iterator(dossier)) {
    std::ifstream i(e.path(), std::ios::binary);
    std::ostringstream o;
    o << i.rdbuf();
    r[e.path().filename().string()] = o.str();
  }
  return r;
}

struct Prevision {
  int code = 0;  // the stop foreseen, or 0
  Recuperation r;
};

Prevision prevoit(const std::string& dossier) {
  Prevision p;
  Descripteur d(::open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  verifie(d.ouvert());
  try {
    p.r = prevoit_recuperation(systeme_reel(), d.fd(), Action::CHARGE);
  } catch (const ArretFichier& a) {
    p.code = a.code;
  }
  return p;
}

}  // namespace

// Input: two control bytes, seven 16-bit little-endian lengths, the
// record's 212 bytes, then the six files' bytes. First byte: bit i set,
// temporary i is written with file i's bytes; bit 6, a commit record is
// written; bit 7, it is sealed over the six files' bytes, else taken from
// the input. Second byte: bit i set, data file i already holds file i's
// bytes, as after its rename (a temporary beside it then holds one more
// byte, as a later save's would); bit 6, the record's own temporary stands
// beside it; bit 7, the record is written cut or zero-padded to the
// seventh length, else whole.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr size_t LONGUEURS = 2;
  const size_t entete = LONGUEURS + 2 * (NB_FICHIERS + 1) + sizeof(Journal);
  if (size < entete) return 0;
  const std::string& dossier = dossier_fuzz();
  const Fichiers f = fichiers_dans(dossier);
  vide_dossier(dossier);
  {
    auto t = std::make_unique<Tables>();
    t->finspect = 1;
    enregistrer(*t, f);
  }

  const uint8_t controle = data[0], renommes = data[1];
  auto longueur = [&](int i) {
    return data[LONGUEURS + 2 * i] | (static_cast<size_t>(data[LONGUEURS + 2 * i + 1]) << 8);
  };
  Journal journal;
  std::memcpy(&journal, data + LONGUEURS + 2 * (NB_FICHIERS + 1), sizeof journal);
  if (controle & 0x80) journal = journal_vide();
  size_t pos = entete;
  for (int i = 0; i < NB_FICHIERS; ++i) {
    const size_t n = std::min(longueur(i), size - pos);
    std::string octets(reinterpret_cast<const char*>(data + pos), n);
    pos += n;
    if (controle & 0x80) inscrit(journal, i, octets.data(), octets.size());
    if (renommes & (1u << i)) {
      ecris(f.chemin(i), octets.data(), octets.size());
      octets += 'x';
    }
    if (controle & (1u << i))
      ecris(dossier + nom_temporaire(nom_fichier(i)), octets.data(), octets.size());
  }
  if (controle & 0x80) scelle(journal);
  std::string record(reinterpret_cast<const char*>(&journal), sizeof journal);
  if (renommes & 0x80) record.resize(longueur(NB_FICHIERS));
  if (controle & 0x40) ecris(dossier + nom_journal(), record.data(), record.size());
  if (renommes & 0x40)
    ecris(dossier + nom_temporaire(nom_journal()), record.data(), record.size());

  const auto avant = contenu(dossier);
  const Prevision p = prevoit(dossier);
  verifie(contenu(dossier) == avant);
  // What the recovery reported.
  std::vector<Annonce> annonces;
  auto t = std::make_unique<Tables>();
  int code = 0;
  try {
    charger(*t, f, systeme_reel(), [&](Annonce e) { annonces.push_back(e); });
  } catch (const ArretFichier& a) {
    code = a.code;
    verifie(a.code == CODE_ABSENT || a.code == CODE_COURT || a.code == CODE_COMPTE ||
            a.code == CODE_JOURNAL || a.code == CODE_DISCORDANT);
  }
  const auto apres = contenu(dossier);
  if (p.code != 0) {
    // Stopped on what it found: the same stop, nothing touched.
    verifie(code == p.code && apres == avant && annonces.empty());
  } else {
    verifie(code != CODE_JOURNAL && code != CODE_DISCORDANT);
    verifie(apres.count(nom_journal()) == 0);
    for (int i = 0; i < NB_FICHIERS; ++i) {
      const std::string temporaire = nom_temporaire(nom_fichier(i));
      verifie(apres.count(temporaire) == 0);
      // Renamed: the data file is what its temporary held; else as it was.
      const bool renomme = p.r.journal && p.r.gestes[i] == Geste::RENOMME;
      const auto ancien = avant.find(renomme ? temporaire : nom_fichier(i));
      const auto nouveau = apres.find(nom_fichier(i));
      verifie((ancien == avant.end()) == (nouveau == apres.end()));
      verifie(nouveau == apres.end() || nouveau->second == ancien->second);
    }
    verifie(apres.count(nom_temporaire(nom_journal())) == 0);
    verifie(annonces == (p.r.journal ? std::vector<Annonce>{Annonce::ENREGISTREMENT_TERMINE}
                                       : std::vector<Annonce>{}));
  }
  for (int32_t n : {t->finspect, t->fince, t->fincomm, t->finfact, t->finsort})
    verifie(n >= 0 && n <= CAPACITE);
  return 0;
}
