/*
 * Holds the table of actions and answers questions about it by scanning the rows in order, so the
 * lookups and messages follow the table by themselves. action_nommee picks a row from the words;
 * when it finds none, the functions that take only a first word can tell what that word allows,
 * and sous_action_inconnue words the error. The row found carries the functions that read the
 * remaining words and run the action. The table is constant, so pointers to its rows stay valid
 * while the program runs.
 */
#include "companion/actions.h"

#include "companion/actions/handlers.h"
#include "companion/options.h"

namespace {

// Every option that reads a text of the data admits --encodage.
constexpr uint32_t TEXTES = ENCODAGE;

// Rows that share a first word must stay next to one another: noms_des_actions compares a name
// only with the one before it, and would list a separated name twice. A null sous marks an action
// complete in one word; rapport has no such row and so needs a second word, while historique works
// both ways. The ventes row has no synopsis because the one of occupation already covers both.
const ActionDecrite ACTIONS[] = {
    {"verifier", nullptr, 0, nullptr, aucun_mot, lance_verifier,
     "[--dossier DOSSIER] verifier\n",
     "  verifier           signale, une ligne chacun, les problemes du jeu de\n"
     "                     donnees et les generations abimees de l historique,\n"
     "                     puis une ligne de bilan\n"},
    {"exporter", nullptr, TEXTES | TABLEUR | BRUT | SQLITE, nullptr, mots_exporter, lance_exporter,
     "[--dossier DOSSIER] [--encodage CODE] [--tableur]\n"
     "                    [--brut] exporter CIBLE\n"
     "[--dossier DOSSIER] [--encodage CODE] exporter\n"
     "                    --sqlite FICHIER.db\n",
     "  exporter CIBLE     ecrit spectacles.csv, sorties.csv, comites.csv,\n"
     "                     commandes.csv et factures.csv dans le dossier CIBLE\n"
     "  exporter --sqlite FICHIER.db  ecrit tout le jeu dans une base SQLite\n"},
    {"lister", nullptr, TEXTES | CHERCHE | FORMAT | AVEC_NON_ENREGISTRE, nullptr, mots_lister,
     lance_lister,
     "[--dossier DOSSIER] lister TABLE [--cherche TEXTE]\n"
     "                    [--format tsv] [--avec-non-enregistre]\n",
     "  lister TABLE       une ligne par enregistrement, son numero d abord ; TABLE :\n"
     "                     spectacles, sorties, comites, commandes ou factures\n"},
    {"rapport", "occupation", TEXTES | AVEC_NON_ENREGISTRE | IMAGE, nullptr, mots_rapport,
     lance_occupation,
     "[--dossier DOSSIER] rapport occupation|ventes\n"
     "                    [--annee A] [--avec-non-enregistre]\n"
     "                    [--image FICHIER.png|.svg|.pdf]\n",
     "  rapport occupation places vendues et restantes, remplissage et recette de\n"
     "                     chaque spectacle, places et recette de chaque sortie\n"},
    {"rapport", "ventes", TEXTES | AVEC_NON_ENREGISTRE | IMAGE | ANNEE, nullptr, mots_rapport,
     lance_ventes, nullptr,
     "  rapport ventes     recette par mois et par comite, part facturee\n"},
    {"facture", nullptr, TEXTES | EMETTEUR | SORTIE, "factures", mots_facture, lance_facture,
     "[--dossier DOSSIER] [--emetteur FICHIER]\n"
     "                    facture N [--sortie FICHIER]\n",
     "  facture N          ecrit la facture numero N en PDF A4, ses commandes une\n"
     "                     par ligne, son total egal au montant enregistre\n"},
    {"factures", nullptr, TEXTES | EMETTEUR | MOIS | ANNEE | DOSSIER_SORTIE | UN_SEUL_FICHIER,
     "factures", mots_factures, lance_factures,
     "[--dossier DOSSIER] [--emetteur FICHIER]\n"
     "                    factures --mois M --annee A\n"
     "                    [--dossier-sortie DOSSIER] [--un-seul-fichier]\n",
     "  factures           ecrit chaque facture du mois M de l annee A (la date de\n"
     "                     la facture, telle que le choix 8 la montre), une ligne\n"
     "                     de bilan par facture\n"},
    {"historique", nullptr, 0, nullptr, aucun_mot, lance_historique,
     "[--dossier DOSSIER] historique\n",
     "  historique         liste les generations gardees, la plus recente\n"
     "                     d abord : nom, heure, comptes, ce qui a change ensuite\n"},
    {"historique", "comparer", 0, nullptr, mots_comparer, lance_comparer,
     "[--dossier DOSSIER] historique comparer G [G2]\n",
     "  historique comparer G [G2]\n"
     "                     dit enregistrement par enregistrement ce qui differe\n"
     "                     entre la generation G et le jeu actuel (ou G2)\n"},
    {"historique", "restaurer", FORCER, nullptr, mots_restaurer, lance_restaurer,
     "[--dossier DOSSIER] historique restaurer G [--forcer]\n",
     "  historique restaurer G\n"
     "                     fait de la generation G le jeu actuel, apres avoir\n"
     "                     garde le jeu actuel comme generation (annulable)\n"},
};

// Comparing a std::string with a null pointer is undefined, so a missing name is ruled out first
// and matches nothing.
bool meme(const char* a, const std::string& b) { return a != nullptr && b == a; }

// The sub-actions of the first word nom, "x, y ou z" or "ni x ni y".
std::string sous_actions(const std::string& nom, const char* separateur, const char* dernier) {
  std::vector<const char*> s;
  for (const ActionDecrite& a : ACTIONS)
    if (meme(a.nom, nom) && a.sous != nullptr) s.push_back(a.sous);
  std::string r;
  // The first name gets nothing before it, even when it is also the last; comparer and restaurer
  // with " ou " as dernier give "comparer ou restaurer".
  for (size_t i = 0; i < s.size(); ++i)
    r += (i == 0 ? "" : i + 1 == s.size() ? dernier : separateur) + std::string(s[i]);
  return r;
}

}  // namespace

std::span<const ActionDecrite> actions() { return ACTIONS; }

ActionNommee action_nommee(const std::vector<std::string>& mots) {
  // A one-word row is only remembered, since a later row may match two words: "historique comparer
  // 3" passes the historique row, then returns comparer with 2 words used. "historique effacer"
  // ends with the historique row and 1, "rapport stock" with a null action.
  ActionNommee seule;
  for (const ActionDecrite& a : ACTIONS) {
    if (mots.empty() || !meme(a.nom, mots[0])) continue;
    if (a.sous == nullptr) seule = {&a, 1};
    else if (mots.size() >= 2 && meme(a.sous, mots[1])) return {&a, 2};
  }
  return seule;
}

bool nom_d_action(const std::string& nom) {
  for (const ActionDecrite& a : ACTIONS)
    if (meme(a.nom, nom)) return true;
  return false;
}

bool a_des_sous_actions(const std::string& nom) {
  for (const ActionDecrite& a : ACTIONS)
    if (meme(a.nom, nom) && a.sous != nullptr) return true;
  return false;
}

uint32_t options_du_nom(const std::string& nom) {
  uint32_t r = 0;
  // A union of the rows, not what they share: for rapport it includes ANNEE, which its ventes row
  // admits and its occupation row does not.
  for (const ActionDecrite& a : ACTIONS)
    if (meme(a.nom, nom)) r |= a.options;
  return r;
}

std::string noms_des_actions(const char* separateur, const char* dernier) {
  std::vector<const char*> noms;
  // Names are compared by content, as equal literals need not share an address; the three
  // historique rows give one entry.
  for (const ActionDecrite& a : ACTIONS)
    if (noms.empty() || std::string(noms.back()) != a.nom) noms.push_back(a.nom);
  std::string r;
  for (size_t i = 0; i < noms.size(); ++i)
    r += (i == 0 ? "" : i + 1 == noms.size() ? dernier : separateur) + std::string(noms[i]);
  return r;
}

ErreurUsage sous_action_inconnue(const std::vector<std::string>& mots) {
  // mots must hold at least one word, and that word must have sub-actions, or the lists in the
  // message come out empty.
  const std::string& nom = mots[0];
  // A first word that is an action alone makes a command of the words
  // ("historique effacer"); one that is not wants one of its own.
  bool seule = false;
  for (const ActionDecrite& a : ACTIONS) seule = seule || (meme(a.nom, nom) && a.sous == nullptr);
  if (mots.size() < 2) return {nom + " attend " + sous_actions(nom, ", ", " ou ")};
  const std::string ni = ", ni " + sous_actions(nom, " ni ", " ni ");
  if (seule) return {nom + " " + mots[1] + " inconnu" + ni};
  return {nom + " inconnu " + mots[1] + ni};
}

void aucun_mot(const Mots& mots, Demande& d) {
  // The message reads d.action, so the row must be stored in the request before its words are
  // read.
  if (!mots.empty()) throw ErreurUsage{std::string(d.action->nom) + " ne prend pas d argument"};
}
