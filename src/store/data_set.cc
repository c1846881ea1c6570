/*
 * Answers names, record sizes and capacities by file number from one constant table.
 */
#include "store/data_set.h"

#include "store/records.h"

namespace {

struct Description {
  const char* nom;
  size_t taille;
  int32_t capacite;
};

// A row's position is its file number, with the counts at INDEX_NOMBRES. Changing a record's
// struct changes the size expected on disk.
constexpr Description JEU[NB_FICHIERS] = {
    {"fspectacles.txt", sizeof(spectacle), CAPACITE}, {"fcomites.txt", sizeof(comite), CAPACITE},
    {"fcommandes.txt", sizeof(commande), CAPACITE},   {"ffactures.txt", sizeof(facture), CAPACITE},
    {"fsorties.txt", sizeof(sortie), CAPACITE},       {"nombres.txt", sizeof(int32_t), NB_TABLES},
};

constexpr const char* SUFFIXE_TEMPORAIRE = ".nouveau";
constexpr const char* JOURNAL = "journal.bin";

}  // namespace

// The index is not checked here or below: it must be 0 to 5.
const char* nom_fichier(int i) { return JEU[i].nom; }
size_t taille_enregistrement(int i) { return JEU[i].taille; }
int32_t capacite(int i) { return JEU[i].capacite; }

std::string nom_temporaire(std::string_view nom) { return std::string(nom) + SUFFIXE_TEMPORAIRE; }

const char* nom_journal() { return JOURNAL; }
