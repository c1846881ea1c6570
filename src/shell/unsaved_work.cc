/*
 * Keeps entries that were never saved from being lost. After an action that adds a record, apres
 * writes the tables to a rescue copy; a save, a load or an accepted exit drops it, and propose
 * offers the copies found at the next start. The object also remembers a fingerprint of the data
 * files, so that accorde can tell when something else changed them before a save replaces them.
 * Without a Secours, as when input is not a terminal, no copy is kept and no question asked; a
 * save over changed files gives a warning instead.
 */
#include "shell/unsaved_work.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <utility>

#include "console/terminal_mode.h"
#include "console/word_wrap.h"
#include "model/table_memory.h"

namespace {

const char GARDEES[] =
    "billetterie : les saisies non enregistrees sont gardees dans la copie de secours, "
    "elles seront proposees au prochain demarrage.";

// The two refusals are tested first because they are told by e.raison; e.err is consulted for the
// other outcomes.
std::string raison(const IssueSecours& e) {
  if (e.raison == IssueSecours::SANS_DOSSIER) return "pas de dossier personnel";
  if (e.raison == IssueSecours::REFUSE) return "lien symbolique ou autre proprietaire";
  switch (e.err) {
    case ENOSPC:
    case EDQUOT:
      return "disque plein";
    case EROFS:
      return "lecture seule";
    case EACCES:
    case EPERM:
      return "acces refuse";
    default:
      return "erreur du systeme";
  }
}

// To the second: two copies of the same minute are told apart. Any time
// gives a line: the year is counted wide, and one the clock cannot turn
// into a date is "?".
std::string moment_lisible(int64_t moment) {
  const time_t t = static_cast<time_t>(moment);
  struct tm l;
  // The comparison catches a moment that does not fit in time_t, which would otherwise show as a
  // wrong date.
  if (static_cast<int64_t>(t) != moment || localtime_r(&t, &l) == nullptr) return "?";
  char texte[96];
  // tm_mon starts at 0 and tm_year at 1900: month 0 of year 125 prints as 01 and 2025. The year is
  // widened before the addition, which could overflow an int.
  std::snprintf(texte, sizeof texte, "%02d/%02d/%04lld a %02d:%02d:%02d", l.tm_mday, l.tm_mon + 1,
                static_cast<long long>(l.tm_year) + 1900, l.tm_hour, l.tm_min, l.tm_sec);
  return texte;
}

std::string comptes_lisibles(const int32_t comptes[NB_TABLES]) {
  std::string r;
  for (int i = 0; i < NB_TABLES; ++i) {
    r += table_decrite(i).pluriel;
    r += ' ';
    r += std::to_string(comptes[i]);
    if (i + 1 < NB_TABLES) r += ", ";
  }
  return r;
}

// When the latest of the data files that exist was written, in seconds
// since 1970; -1 when there are none.
int64_t dernier_enregistrement(const Empreinte& e) {
  int64_t r = -1;
  // Whole seconds from nanoseconds: 5500000000 gives 5. Files that do not exist are passed over,
  // so -1 survives when there are none.
  for (const EmpreinteFichier& f : e.fichiers)
    if (f.existe) r = std::max(r, f.modification / 1000000000);
  return r;
}

// The notice that a signal's handler writes, broken at the width the
// terminal had when it was set; it lives as long as the program.
std::string& avis_signal() {
  // Static because message_sur_signal is given a pointer into this string, which must stay valid
  // after the call that set it.
  static std::string avis;
  return avis;
}

}  // namespace

namespace {

// A question answered n says what it left as it was.
Accord dit_non(Console& con, Accord a, std::string_view fait) {
  // Only NON prints the line: OUI lets the action speak for itself, and FIN leads to the exit. The
  // answer passes through unchanged.
  if (a == Accord::NON) con.ligne(fait);
  return a;
}

}  // namespace

// comptes_tables and the loops over Comptes index it up to NB_TABLES, so a new table must enlarge
// both.
static_assert(std::tuple_size_v<Comptes> == NB_TABLES);

Comptes comptes_tables(const Tables& t) {
  const auto comptes = comptes_de(t);
  Comptes r{};
  for (int i = 0; i < NB_TABLES; ++i) r[i] = *comptes[i];
  return r;
}

TravailNonEnregistre::TravailNonEnregistre(const Fichiers& f, SystemeFichiers& sys)
    : fichiers_(f), sys_(&sys), empreinte_(empreinte(f, sys)) {}

TravailNonEnregistre::TravailNonEnregistre(const Fichiers& f, Secours secours, SystemeFichiers& sys)
    : fichiers_(f), sys_(&sys), secours_(std::move(secours)), empreinte_(empreinte(f, sys)) {}

// Records whether the rescue copy on disk holds the current work, and arms or disarms the notice a
// signal writes. The two go together, so that neither an exit nor a signal promises a copy that
// could not be written.
void TravailNonEnregistre::a_jour(Console& con, bool oui) {
  a_jour_ = oui;
  // Off while the text changes: a signal meanwhile writes nothing.
  message_sur_signal(nullptr);
  if (!oui) return;
  // The notice goes to the error output, so it is wrapped only when that is a terminal; 0 stands
  // for no width otherwise.
  const size_t largeur = ::isatty(STDERR_FILENO) == 1 ? con.largeur() : 0;
  std::string avis(1, '\n');
  avis += coupe_aux_mots(GARDEES, largeur);
  avis += '\n';
  // Replacing the string may free the old buffer, which is why the handler's message was cleared
  // first and is set again only afterwards.
  avis_signal() = std::move(avis);
  message_sur_signal(avis_signal().c_str());
}

// Returns false when the input ends, and the caller must then leave the program. Copies are
// offered one by one: n deletes that copy and goes on to the next, while o takes it and returns,
// leaving the remaining ones neither taken nor deleted.
bool TravailNonEnregistre::propose(Console& con, Tables& t) {
  if (!secours_) return true;
  Recherche r = secours_->cherche();
  if (r.refusees.empty() && r.abimees.empty() && r.copies.empty()) return true;
  con.couleur(GRIS);
  for (const std::string& nom : r.refusees)
    con.paragraphe("Copie de secours refusee (lien symbolique ou autre proprietaire) : " + nom);
  for (const std::string& nom : r.abimees)
    con.paragraphe(
        "Copie de secours illisible (abimee ou d une autre version), mise de cote sous le nom " +
        nom);
  for (CopieTrouvee& c : r.copies) {
    con.paragraphe("Copie de secours du " + moment_lisible(c.moment) +
                   ", travail non enregistre : " + comptes_lisibles(c.comptes));
    // Saved since its session last loaded or saved them: its save asks.
    const Empreinte maintenant = empreinte(fichiers_, *sys_);
    const int64_t enregistre = dernier_enregistrement(maintenant);
    // With no data file left there is no date to show, and this remark is skipped even though the
    // fingerprints differ.
    if (maintenant != c.base && enregistre >= 0)
      con.paragraphe("Les fichiers de donnees ont ete enregistres depuis, le " +
                     moment_lisible(enregistre) +
                     " : enregistrer ce travail demandera s il faut les remplacer.");
    switch (demande(con, "Reprendre ce travail ? (o/n)")) {
      case Accord::FIN:
        con.erreur(GARDEES);
        return false;
      case Accord::OUI: {
        // The fingerprint and the counts are copied out before c is moved into reprend.
        const Empreinte base = c.base;
        const std::string repris = comptes_lisibles(c.comptes);
        secours_->reprend(std::move(c), t);
        // The session goes on from the files its copy knew.
        empreinte_ = base;
        // The recovered work counts as unsaved from the start, so quitting or loading asks first
        // even if nothing more is typed.
        modifie_ = true;
        a_jour(con, true);
        con.paragraphe("travail repris : " + repris);
        con.ligne("Appuyez sur une touche pour poursuivre");
        if (con.attendstouche()) return true;
        // The work has been taken over but not saved; a_jour was just set, so this prints that the
        // copy is kept.
        en_quittant(con);
        return false;
      }
      case Accord::NON:
        secours_->ecarte(std::move(c));
        con.ligne("Copie de secours supprimee, ce travail est abandonne.");
        break;
    }
  }
  con.ligne("Appuyez sur une touche pour poursuivre");
  return con.attendstouche();
}

// Asks before an action that could lose something. Quitting and loading threaten entries in
// memory, so they depend on modifie_; saving threatens the files, so it depends on the
// fingerprint.
Accord TravailNonEnregistre::accorde(Console& con, Risque r) {
  const bool terminal = secours_.has_value();
  switch (r) {
    case Risque::AUCUN:
      return Accord::OUI;
    case Risque::QUITTE:
      if (!terminal || !modifie_) return Accord::OUI;
      return dit_non(con,
                     demande(con, "Des saisies ne sont pas enregistrees. Quitter sans "
                                  "enregistrer ? (o/n)"),
                     "Le programme continue, les saisies restent a enregistrer (choix 10).");
    case Risque::CHARGE:
      if (!terminal || !modifie_) return Accord::OUI;
      return dit_non(con,
                     demande(con, "Des saisies ne sont pas enregistrees. Le chargement les "
                                  "remplace, charger quand meme ? (o/n)"),
                     "Rien n a ete charge, les saisies sont gardees.");
    case Risque::ENREGISTRE:
      if (empreinte(fichiers_, *sys_) == empreinte_) return Accord::OUI;
      if (!terminal) {
        // Without a terminal the save goes ahead, and the flag makes apres give the warning once
        // the files have been replaced.
        avertir_ = true;
        return Accord::OUI;
      }
      return dit_non(con,
                     demande(con, "Les fichiers de donnees ont ete changes par ailleurs depuis "
                                  "le dernier chargement ou enregistrement. Les remplacer ? "
                                  "(o/n)"),
                     "Rien n a ete enregistre, les fichiers de donnees sont restes tels qu ils "
                     "etaient.");
  }
  return Accord::OUI;
}

// Runs after an action that returned normally. avant holds the counts from just before it, so the
// action itself need not report whether it added anything.
void TravailNonEnregistre::apres(Console& con, const Tables& t, Risque r, const Comptes& avant) {
  switch (r) {
    case Risque::AUCUN: {
      const Comptes maintenant = comptes_tables(t);
      bool saisie = false;
      // One table that grew is enough: 3 orders before and 4 after is an entry, while a
      // consultation or an abandoned dialogue leaves the counts equal.
      for (int i = 0; i < NB_TABLES; ++i) saisie = saisie || maintenant[i] > avant[i];
      if (!saisie) return;
      modifie_ = true;
      if (!secours_) return;
      // The copy carries empreinte_, the state of the files this session started from, so that a
      // later session taking it over can still detect that they changed.
      const IssueSecours e =
          secours_->ecris(t, static_cast<int64_t>(std::time(nullptr)), empreinte_);
      a_jour(con, e.faite());
      // A failure is shown once per session, but the write is tried again at each new entry, and a
      // success arms the notice again.
      if (!e.faite() && !signale_) {
        signale_ = true;
        con.couleur(GRIS);
        con.ecris("La copie de secours ne peut pas etre ecrite (");
        con.ecris(raison(e));
        con.ligne("), le travail continue sans elle.");
      }
      return;
    }
    case Risque::ENREGISTRE:
    case Risque::CHARGE:
      if (avertir_) {
        avertir_ = false;
        con.erreur(
            "billetterie : les fichiers de donnees avaient ete changes par ailleurs depuis le "
            "dernier chargement ou enregistrement, ils ont ete remplaces.");
      }
      // The state of the files after the save or load becomes the reference, so the program's own
      // writing is not taken for an outside change at the next save.
      empreinte_ = empreinte(fichiers_, *sys_);
      // The save forgot the copy itself (enregistre), before any signal.
      if (r == Risque::CHARGE) oublie();
      return;
    case Risque::QUITTE:
      oublie();
      return;
  }
}

void TravailNonEnregistre::enregistre() { oublie(); }

// Called from inside a save, and by apres after a load or an accepted exit. It clears the unsaved
// mark, deletes the copy and silences both notices, so the exit that follows says nothing about
// kept work.
void TravailNonEnregistre::oublie() {
  modifie_ = false;
  if (secours_) secours_->supprime();
  a_jour_ = false;
  message_sur_signal(nullptr);
}

void TravailNonEnregistre::en_quittant(Console& con) const {
  // Silent when nothing was entered since the last save, or when the latest copy could not be
  // written.
  if (a_jour_) con.erreur(GARDEES);
}

// The choice of constructor sets the behaviour for the whole session: the one without a Secours
// turns off the rescue copy and the questions of accorde and propose. The copy's name is built
// from the absolute path of the data folder, so a relative path is resolved first.
TravailNonEnregistre travail_du_programme(const Fichiers& f, bool terminal, SystemeFichiers& sys) {
  if (!terminal) return TravailNonEnregistre(f, sys);
  return TravailNonEnregistre(f,
                    Secours(dossier_secours(std::getenv("XDG_STATE_HOME"), std::getenv("HOME")),
                            nom_secours(chemin_absolu(f.dossier)), static_cast<long>(::getpid()),
                            sys),
                    sys);
}
