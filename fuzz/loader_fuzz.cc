// An arbitrary set of six data files, loaded, then shown by every display,
// billed, and ordered against.
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>

#include "billing/invoices.h"
#include "catalogue/outings.h"
#include "catalogue/shows.h"
#include "dialogue/readers.h"
#include "orders/councils.h"
#include "orders/orders.h"
#include "store/save_and_load.h"
#include "model/table_description.h"
#include "store/file_error.h"
#include "support/scripted_console.h"
#include "temp_dir.h"

namespace {

void verifie(bool condition) {
  if (!condition) std::abort();
}

// Runs one action against a console that holds only these lines. Running out of script is a normal
// way to end, since the caller cannot tell how many questions the loaded tables will lead to; any
// other exception goes through and stops the fuzzer.
template <typename Action>
void dialogue(Tables& t, std::vector<std::string> lignes, Action action) {
  ScriptedConsole con(std::move(lignes));
  try {
    action(con, t);
  } catch (const FinDeSaisie&) {
  }
}

// Record numbers around the edges of a table, as typed text. A count of 5 gives 0, 1, 2, 4, 5,
// 512, 513: the last record, the first number past it, and the same at full capacity. A count of 0
// drops the -1 and the 0 it produces; repeats are kept.
std::vector<std::string> numeros(int32_t compte) {
  std::vector<std::string> n = {"0"};
  for (int32_t i : {1, 2, compte - 1, compte, 512, 513})
    if (i > 0) n.push_back(std::to_string(i));
  return n;
}

// Each number gets a fresh console with that single line. FinDeSaisie is not caught here, unlike
// in dialogue, so a display has to finish on one answer.
template <typename Display>
void montre(Tables& t, int32_t compte, Display afficher) {
  for (const std::string& n : numeros(compte)) {
    ScriptedConsole con({n});
    afficher(con, t);
  }
}

}  // namespace

// Input: one control byte (bit i set: file i is missing), then six 16-bit
// little-endian lengths, then the files' bytes one after the other.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // 1 control byte and 6 lengths of 2 bytes. It also keeps size - pos below from wrapping around.
  if (size < 13) return 0;
  const std::string& dossier = dossier_fuzz();
  const Fichiers f = fichiers_dans(dossier);
  // The directory is shared by successive inputs: a file left by the previous one would stand in
  // for a file marked missing.
  vide_dossier(dossier);
  // The counts file first, then the tables in the store's order.
  const int ordre[NB_FICHIERS] = {INDEX_NOMBRES, 0, 1, 2, 3, 4};
  const uint8_t absents = data[0];
  size_t pos = 13;
  for (int i = 0; i < 6; ++i) {
    // Bytes 34 12 (hex) give 0x1234, 4660 bytes, cut to what is left of the input.
    size_t n = data[1 + 2 * i] | (static_cast<size_t>(data[2 + 2 * i]) << 8);
    if (n > size - pos) n = size - pos;
    if (!(absents & (1u << i))) {
      std::ofstream o(f.chemin(ordre[i]), std::ios::binary);
      o.write(reinterpret_cast<const char*>(data + pos), static_cast<std::streamsize>(n));
    }
    // Advances for a missing file too, so that flipping its control bit leaves the other files'
    // bytes where they were.
    pos += n;
  }

  auto t = std::make_unique<Tables>();
  try {
    charger(*t, f);
  } catch (const ArretFichier& a) {
    // After an accepted stop the run goes on with whatever charger left in the tables, so the
    // counts are checked before anything uses them.
    verifie(a.code == 2 || a.code == 3 || a.code == 5 || a.code == 100 ||
            (a.code > 100 && a.code < 256));
  }
  for (int32_t n : {t->finspect, t->fince, t->fincomm, t->finfact, t->finsort})
    verifie(n >= 0 && n <= CAPACITE);

  montre(*t, t->finspect, infospect);
  montre(*t, t->finsort, infosort);
  montre(*t, t->fince, infoce);
  montre(*t, t->fincomm, infocomm);
  montre(*t, t->finfact, infofact);

  for (int32_t ce = 0; ce < 3 && ce < t->fince; ++ce)
    for (int mois = 0; mois <= 12; mois += 3)
      dialogue(*t, {std::to_string(ce), std::to_string(mois), "30"}, [](Console& con, Tables& tt) {
        if (ajoutfact(con, tt)) inscrirefact(tt, tt.factcour);
      });
  // fincomm is read again at each turn and inscrirecomm may raise it; the limit of 8 ends the loop
  // regardless.
  for (int32_t i = 0; i < t->fincomm && i < 8; ++i) {
    // A copy, because inscrirecomm receives the tables this order comes from and may change them.
    const commande c = t->commandes[i];
    dialogue(*t, {}, [&](Console&, Tables& tt) { inscrirecomm(tt, c); });
  }
  dialogue(*t, {"a", "0", "0", "a", "1", "1", "1", "1", "b", "0", "0", "c", "1", "1", "1"},
           [](Console& con, Tables& tt) {
             if (ajoutcomm(con, tt)) inscrirecomm(tt, tt.commcour);
           });
  // Billing and ordering may have moved the counts since the first check.
  for (int32_t n : {t->finspect, t->fince, t->fincomm, t->finfact, t->finsort})
    verifie(n >= 0 && n <= CAPACITE);
  return 0;
}
