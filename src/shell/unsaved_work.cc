#include "shell/unsaved_work.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "console/terminal_mode.h"

namespace {

const char GARDEES[] =
    "billetterie : les saisies non enregistrees sont gardees dans la copie de secours, "
    "elles seront proposees au prochain demarrage.";
// The same, as the signal handler writes it: after whatever the line being
// typed held.
const char GARDEES_SIGNAL[] =
    "\nbilletterie : les saisies non enregistrees sont gardees dans la copie de secours, "
    "elles seront proposees au prochain demarrage.\n";

std::string raison(int err) {
  switch (err) {
    case SANS_DOSSIER:
      return "pas de dossier personnel";
    case REFUSE:
      return "lien symbolique ou autre proprietaire";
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

std::string moment_lisible(int64_t moment) {
  const time_t t = static_cast<time_t>(moment);
  struct tm l;
  if (localtime_r(&t, &l) == nullptr) return "?";
  char texte[64];
  std::snprintf(texte, sizeof texte, "%02d/%02d/%04d a %02d:%02d", l.tm_mday, l.tm_mon + 1,
                l.tm_year + 1900, l.tm_hour, l.tm_min);
  return texte;
}

}  // namespace

Comptes comptes_tables(const Tables& t) {
  return {t.finspect, t.fince, t.fincomm, t.finfact, t.finsort};
}

Protection::Protection(const Fichiers& f) : fichiers_(f), empreinte_(empreinte(f)) {}

Protection::Protection(const Fichiers& f, Secours secours)
    : fichiers_(f), secours_(std::move(secours)), empreinte_(empreinte(f)) {}

void Protection::a_jour(bool oui) {
  a_jour_ = oui;
  message_sur_signal(oui ? GARDEES_SIGNAL : nullptr);
}

bool Protection::propose(Console& con, Tables& t) {
  if (!secours_) return true;
  Recherche r = secours_->cherche();
  if (r.refusees.empty() && r.abimees.empty() && r.copies.empty()) return true;
  con.couleur(GRIS);
  for (const std::string& nom : r.refusees) {
    con.ecris("Copie de secours refusee (lien symbolique ou autre proprietaire) : ");
    con.ligne(nom);
  }
  for (const std::string& nom : r.abimees) {
    con.ecris(
        "Copie de secours illisible (abimee ou d une autre version), mise de cote sous le nom ");
    con.ligne(nom);
  }
  if (r.copies.empty()) {
    con.ligne("Appuyez sur une touche pour poursuivre");
    return con.attendstouche();
  }
  static const char* const TABLES[5] = {"spectacles", "comites", "commandes", "factures",
                                        "sorties"};
  for (CopieTrouvee& c : r.copies) {
    con.ecris("Copie de secours du ");
    con.ecris(moment_lisible(c.moment));
    con.ecris(", travail non enregistre : ");
    for (int i = 0; i < 5; ++i) {
      con.ecris(TABLES[i]);
      con.ecris(" ");
      con.ecrisnombre(c.comptes[i]);
      con.ecris(i < 4 ? ", " : "");
    }
    con.finligne();
    switch (demande(con, "Reprendre ce travail ? (o/n)")) {
      case Accord::FIN:
        con.erreur(GARDEES);
        return false;
      case Accord::OUI:
        secours_->reprend(std::move(c), t);
        modifie_ = true;
        a_jour(true);
        return true;
      case Accord::NON:
        secours_->ecarte(std::move(c));
        break;
    }
  }
  return true;
}

Accord Protection::accorde(Console& con, Risque r) {
  const bool terminal = secours_.has_value();
  switch (r) {
    case Risque::AUCUN:
      return Accord::OUI;
    case Risque::QUITTE:
      if (!terminal || !modifie_) return Accord::OUI;
      return demande(con, "Des saisies ne sont pas enregistrees. Quitter sans enregistrer ? (o/n)");
    case Risque::CHARGE:
      if (!terminal || !modifie_) return Accord::OUI;
      return demande(con,
                     "Des saisies ne sont pas enregistrees. Le chargement les remplace, charger "
                     "quand meme ? (o/n)");
    case Risque::ENREGISTRE:
      if (empreinte(fichiers_) == empreinte_) return Accord::OUI;
      if (!terminal) {
        avertir_ = true;
        return Accord::OUI;
      }
      return demande(con,
                     "Les fichiers de donnees ont ete changes par ailleurs depuis le dernier "
                     "chargement ou enregistrement. Les remplacer ? (o/n)");
  }
  return Accord::OUI;
}

void Protection::apres(Console& con, const Tables& t, Risque r, const Comptes& avant) {
  switch (r) {
    case Risque::AUCUN: {
      const Comptes maintenant = comptes_tables(t);
      bool saisie = false;
      for (int i = 0; i < 5; ++i) saisie = saisie || maintenant[i] > avant[i];
      if (!saisie) return;
      modifie_ = true;
      if (!secours_) return;
      const int err = secours_->ecris(t, static_cast<int64_t>(std::time(nullptr)));
      a_jour(err == 0);
      if (err != 0 && !signale_) {
        signale_ = true;
        con.couleur(GRIS);
        con.ecris("La copie de secours ne peut pas etre ecrite (");
        con.ecris(raison(err));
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
      empreinte_ = empreinte(fichiers_);
      // The save forgot the copy itself (enregistre), before any signal.
      if (r == Risque::CHARGE) oublie();
      return;
    case Risque::QUITTE:
      oublie();
      return;
  }
}

void Protection::enregistre() { oublie(); }

void Protection::oublie() {
  modifie_ = false;
  if (secours_) secours_->supprime();
  a_jour(false);
}

void Protection::sortie(Console& con) const {
  if (a_jour_) con.erreur(GARDEES);
}

Protection protection_du_programme(const Fichiers& f, bool terminal) {
  if (!terminal) return Protection(f);
  return Protection(f,
                    Secours(dossier_secours(std::getenv("XDG_STATE_HOME"), std::getenv("HOME")),
                            nom_secours(chemin_absolu(f.dossier)), static_cast<long>(::getpid())));
}
