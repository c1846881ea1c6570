// The names a save uses beside the six data files: the temporary name of
// each new file, the commit record, and the numbers of the files in a
// stop's location.
#pragma once

#include <string>
#include <string_view>

#include "model/table_description.h"

namespace noms_enregistrement {
inline constexpr const char* SUFFIXE_TEMPORAIRE = ".nouveau";
inline constexpr const char* JOURNAL = "journal.bin";

}  // namespace noms_enregistrement

// The name under which a save writes a file before it replaces `nom`.
inline std::string nom_temporaire(std::string_view nom) {
  return std::string(nom) + noms_enregistrement::SUFFIXE_TEMPORAIRE;
}

// The commit record of a save (store/commit_record.h), beside the six.
inline constexpr const char* nom_journal() { return noms_enregistrement::JOURNAL; }
// The numbers of the files in a stop's location: 0 the directory, 1 to 6
// the data files in the order above, 7 the commit record.
inline constexpr int numero_emplacement(int i) { return i + 1; }
inline constexpr int EMPLACEMENT_JOURNAL = NB_FICHIERS + 1;
