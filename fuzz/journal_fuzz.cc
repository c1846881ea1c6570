// What an interrupted save may have left, arbitrary: a commit record, the
// six temporary files, over a saved set. The next load completes it,
// clears it, or stops with a documented code; once it loads, nothing of
// the save is left.
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>

#include "store/commit_record.h"
#include "store/data_files.h"
#include "store/data_set.h"
#include "store/file_error.h"
#include "temp_dir.h"

namespace {

void verifie(bool condition) {
  if (!condition) std::abort();
}

void ecris(const std::string& chemin, const void* octets, size_t n) {
  std::ofstream o(chemin, std::ios::binary);
  o.write(static_cast<const char*>(octets), static_cast<std::streamsize>(n));
}

bool existe(const std::string& chemin) {
  struct stat st;
  return ::lstat(chemin.c_str(), &st) == 0;
}

}  // namespace

// Input: one control byte (bit i set: temporary i is written; bit 6: a
// commit record is written; bit 7: it is sealed over the temporaries as
// written, else taken from the input), six 16-bit little-endian lengths,
// the record's 212 bytes, then the temporaries' bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const size_t entete = 1 + 2 * NB_FICHIERS + sizeof(Journal);
  if (size < entete) return 0;
  const std::string& dossier = dossier_fuzz();
  const Fichiers f = fichiers_dans(dossier);
  vide_dossier(dossier);
  {
    auto t = std::make_unique<Tables>();
    t->finspect = 1;
    enregistrer(*t, f);
  }

  const uint8_t controle = data[0];
  Journal journal;
  std::memcpy(&journal, data + 1 + 2 * NB_FICHIERS, sizeof journal);
  if (controle & 0x80) journal = journal_vide();
  size_t pos = entete;
  for (int i = 0; i < NB_FICHIERS; ++i) {
    size_t n = data[1 + 2 * i] | (static_cast<size_t>(data[2 + 2 * i]) << 8);
    if (n > size - pos) n = size - pos;
    if (controle & (1u << i)) ecris(dossier + nom_temporaire(nom_fichier(i)), data + pos, n);
    if (controle & 0x80) inscrit(journal, i, data + pos, n);
    pos += n;
  }
  if (controle & 0x80) scelle(journal);
  if (controle & 0x40) ecris(dossier + nom_journal(), &journal, sizeof journal);

  auto t = std::make_unique<Tables>();
  try {
    charger(*t, f);
    verifie(!existe(dossier + nom_journal()));
    for (int i = 0; i < NB_FICHIERS; ++i)
      verifie(!existe(dossier + nom_temporaire(nom_fichier(i))));
  } catch (const ArretFichier& a) {
    verifie(a.code == CODE_ABSENT || a.code == CODE_COURT || a.code == CODE_COMPTE ||
            a.code == CODE_JOURNAL || a.code == CODE_DISCORDANT);
  }
  for (int32_t n : {t->finspect, t->fince, t->fincomm, t->finfact, t->finsort})
    verifie(n >= 0 && n <= CAPACITE);
  return 0;
}
