#include "companion/command_line.h"

#include <getopt.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "companion/actions.h"
#include "companion/options.h"
#include "documents/issuer.h"
#include "store/save_and_load.h"

namespace {

// getopt_long's values beyond any character: the options of the table
// from VALEUR_OPTIONS on, in its order.
enum { DOSSIER = 256, VERSION, VALEUR_OPTIONS };

// What getopt_long found wrong with argv[optind - 1].
[[noreturn]] void option_fautive(const char* mot) {
  const bool longue = std::strncmp(mot, "--", 2) == 0;
  if (optopt != 0 && !longue)
    throw ErreurUsage{std::string("option inconnue -") + static_cast<char>(optopt)};
  if (optopt != 0)
    throw ErreurUsage{std::string(mot, std::strcspn(mot, "=")) + " ne prend pas d argument"};
  throw ErreurUsage{std::string("option inconnue ") + mot};
}

// The options for getopt_long: --dossier, then the table's, then --help
// and --version. --dossier-sortie shares --dossier's value, so that
// getopt_long takes an abbreviation of both (--doss) for the first,
// --dossier; the index it gives back tells them apart.
struct Longues {
  std::vector<option> o;
  int index_dossier_sortie = -1;
  Longues() {
    o.push_back({"dossier", required_argument, nullptr, DOSSIER});
    int v = VALEUR_OPTIONS;
    for (const OptionDecrite& d : options_decrites()) {
      const bool partage = d.bit == DOSSIER_SORTIE;
      if (partage) index_dossier_sortie = static_cast<int>(o.size());
      o.push_back({d.nom, d.valeur ? required_argument : no_argument, nullptr, partage ? DOSSIER : v});
      ++v;
    }
    o.push_back({"help", no_argument, nullptr, 'h'});
    o.push_back({"version", no_argument, nullptr, VERSION});
    o.push_back({nullptr, 0, nullptr, 0});
  }
};

const OptionDecrite& decrite(uint32_t bit) {
  for (const OptionDecrite& d : options_decrites())
    if (d.bit == bit) return d;
  std::abort();
}

// "--a, --b et --c".
std::string enumeration(const std::vector<std::string>& mots, const char* dernier) {
  std::string r;
  for (size_t i = 0; i < mots.size(); ++i)
    r += (i == 0 ? "" : i + 1 == mots.size() ? dernier : ", ") + mots[i];
  return r;
}

// What serves the options of bits: "a lister et rapport", "aux factures",
// "a historique restaurer". An action whose sub-actions all serve them is
// named alone, a family whose actions all serve them in the plural.
std::string servent(uint32_t bits) {
  std::vector<std::string> noms;
  std::vector<std::string> familles;
  const auto sert = [bits](const ActionDecrite& a) { return (a.options & bits) == bits; };
  for (const ActionDecrite& a : actions()) {
    if (!sert(a)) continue;
    if (a.famille != nullptr) {
      bool toute = true;
      for (const ActionDecrite& b : actions())
        if (b.famille != nullptr && std::strcmp(b.famille, a.famille) == 0) toute = toute && sert(b);
      if (toute) {
        if (familles.empty() || familles.back() != a.famille) familles.push_back(a.famille);
        continue;
      }
    }
    bool tout_le_nom = true;
    for (const ActionDecrite& b : actions())
      if (std::strcmp(b.nom, a.nom) == 0) tout_le_nom = tout_le_nom && sert(b);
    const std::string nom =
        tout_le_nom || a.sous == nullptr ? a.nom : std::string(a.nom) + " " + a.sous;
    if (noms.empty() || noms.back() != nom) noms.push_back(nom);
  }
  std::string r;
  if (!noms.empty()) r = "a " + enumeration(noms, " et ");
  for (const std::string& f : familles) r += (r.empty() ? "aux " : " et aux ") + f;
  return r;
}

// The first group of options given that the action does not admit, told
// with the actions that serve them.
void exige_admises(uint32_t donnees, uint32_t admises) {
  const auto options = options_decrites();
  for (size_t i = 0; i < options.size();) {
    const int groupe = options[i].groupe;
    uint32_t refusees = 0;
    std::vector<std::string> noms;
    bool donnee = false;
    for (; i < options.size() && options[i].groupe == groupe; ++i) {
      if ((options[i].bit & admises) != 0) continue;
      refusees |= options[i].bit;
      noms.push_back(std::string("--") + options[i].nom);
      donnee = donnee || (options[i].bit & donnees) != 0;
    }
    if (donnee)
      throw ErreurUsage{enumeration(noms, " et ") +
                        (noms.size() == 1 ? " ne sert qu " : " ne servent qu ") +
                        servent(refusees)};
  }
}

}  // namespace

Demande analyse(const std::vector<std::string>& arguments) {
  std::vector<std::string> copie(arguments);
  std::string programme = "billetterie-donnees";
  std::vector<char*> argv{programme.data()};
  for (std::string& a : copie) argv.push_back(a.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(argv.size() - 1);
  static const Longues longues;
  const auto options = options_decrites();

  Demande d;
  bool dossier_donne = false;
  uint32_t donnees = 0;  // the Option bits given
  std::vector<std::string> mots;
  opterr = 0;
  optind = 0;
  // '-': the words come back in order as 1; ':': a missing argument is ':'.
  int index = -1;
  for (int c; (index = -1, c = getopt_long(argc, argv.data(), "-:h", longues.o.data(), &index)) != -1;) {
    const char* mot = argv[optind - 1];
    if (c == 'h') {
      d.aide = true;
      return d;
    }
    if (c == VERSION) {
      d.version = true;
      return d;
    }
    if (c == DOSSIER && index == longues.index_dossier_sortie) c = -2;  // --dossier-sortie
    if (c == DOSSIER) {
      if (dossier_donne) throw ErreurUsage{"--dossier est donne deux fois"};
      dossier_donne = true;
      d.dossier = optarg;
      if (d.dossier.empty()) throw ErreurUsage{"--dossier attend un dossier"};
    } else if (c == -2 || (c >= VALEUR_OPTIONS && c < VALEUR_OPTIONS + static_cast<int>(options.size()))) {
      const OptionDecrite& o = c == -2 ? decrite(DOSSIER_SORTIE) : options[static_cast<size_t>(c - VALEUR_OPTIONS)];
      o.lis(optarg, d);
      donnees |= o.bit;
    } else if (c == 1) {
      mots.push_back(optarg);
    } else if (c == ':') {
      if (optopt >= VALEUR_OPTIONS && optopt < VALEUR_OPTIONS + static_cast<int>(options.size()))
        throw ErreurUsage{options[static_cast<size_t>(optopt - VALEUR_OPTIONS)].attend};
      if (std::strncmp(mot, "--dossier-", 10) == 0) throw ErreurUsage{decrite(DOSSIER_SORTIE).attend};
      throw ErreurUsage{"--dossier attend un dossier"};
    } else {
      option_fautive(mot);
    }
  }
  for (int i = optind; i < argc; ++i) mots.push_back(argv[i]);

  if (mots.empty())
    throw ErreurUsage{"il manque l action : " + noms_des_actions(", ", " ou ")};
  if (!nom_d_action(mots[0]))
    throw ErreurUsage{"action inconnue " + mots[0] + ", ni " + noms_des_actions(" ni ", " ni ")};
  const ActionNommee nommee = action_nommee(mots);
  exige_admises(donnees, nommee.action ? nommee.action->options : options_du_nom(mots[0]));
  if (nommee.action == nullptr ||
      (nommee.action->sous == nullptr && mots.size() > 1 && a_des_sous_actions(mots[0])))
    throw sous_action_inconnue(mots);
  d.action = nommee.action;
  d.action->lis_mots(std::vector<std::string>(mots.begin() + static_cast<long>(nommee.mots_du_nom),
                                              mots.end()),
                     d);
  if (!dossier_donne) d.dossier = DOSSIER_DONNEES;
  if (d.dossier.back() != '/') d.dossier += '/';
  if ((d.action->options & EMETTEUR) != 0 && !d.emetteur_donne) d.emetteur = d.dossier + NOM_EMETTEUR;
  return d;
}
