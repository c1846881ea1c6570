// An arbitrary rescue copy, left for a data directory by an instance that
// no longer runs: the next instance puts it aside as damaged, unchanged, or
// takes it back whole; what it takes back is in range and, written again,
// gives the same bytes. Then the offer of it, answered o.
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

#include "shell/unsaved_work.h"
#include "store/save_and_load.h"
#include "model/table_memory.h"
#include "store/rescue_copy.h"
#include "support/scripted_console.h"
#include "support/unsaved_entries.h"
#include "temp_dir.h"

namespace {

void verifie(bool condition) {
  if (!condition) std::abort();
}

std::string lis(const std::string& chemin) {
  std::ifstream i(chemin, std::ios::binary);
  std::ostringstream o;
  o << i.rdbuf();
  return o.str();
}

void ecris(const std::string& chemin, const std::string& octets) {
  std::ofstream o(chemin, std::ios::binary);
  o.write(octets.data(), static_cast<std::streamsize>(octets.size()));
}

bool chiffres(const std::string& s, size_t debut, size_t n) {
  if (debut + n > s.size()) return false;
  for (size_t i = debut; i < debut + n; ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

// "dd/mm/yyyy a hh:mm:ss" at that place, with a year from 1970 to 9999.
bool date_lisible(const std::string& s, size_t p) {
  return chiffres(s, p, 2) && s[p + 2] == '/' && chiffres(s, p + 3, 2) && s[p + 5] == '/' &&
         chiffres(s, p + 6, 4) && s.compare(p + 6, 4, "1970") >= 0 &&
         s.compare(p + 10, 3, " a ") == 0 && chiffres(s, p + 13, 2) && s[p + 15] == ':' &&
         chiffres(s, p + 16, 2) && s[p + 18] == ':' && chiffres(s, p + 19, 2);
}

// The data directory with a saved set, so that the offer can say the files
// were saved since; the state folder, emptied for each input.
struct Lieu {
  Fichiers f = fichiers_dans(dossier_fuzz() + "donnees/");
  std::string etat = dossier_fuzz() + "etat";
  Lieu() {
    setenv("TZ", "UTC", 1);
    tzset();
    ::mkdir(f.dossier.c_str(), 0700);
    enregistrer(*std::make_unique<Tables>(), f);
  }
};

}  // namespace

// Input: one control byte (bit 0: the header's length and checksum are made
// right for the bytes that follow it, so that the checks behind them are
// reached), then the copy's bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static const Lieu lieu;
  static const std::unique_ptr<Tables> t = std::make_unique<Tables>();
  std::string copie(reinterpret_cast<const char*>(data + 1), size - 1);
  if ((data[0] & 1) != 0 && copie.size() >= sizeof(EnTeteSecours)) {
    EnTeteSecours e;
    std::memcpy(&e, copie.data(), sizeof e);
    e.longueur = copie.size() - sizeof e;
    e.somme = somme_secours(e.version, copie.data() + sizeof e, e.longueur);
    std::memcpy(copie.data(), &e, sizeof e);
  }
  std::filesystem::remove_all(lieu.etat);
  verifie(::mkdir(lieu.etat.c_str(), 0700) == 0);
  const std::string laissee = lieu.etat + "/base.7";
  ecris(laissee, copie);

  {
    Secours s(lieu.etat, "base", 1);
    Recherche r = s.cherche();
    verifie(r.refusees.empty() && r.copies.size() + r.abimees.size() == 1);
    if (!r.abimees.empty()) {
      verifie(r.abimees[0] == laissee + SUFFIXE_ABIMEE && lis(r.abimees[0]) == copie);
    } else {
      CopieTrouvee& c = r.copies[0];
      verifie(c.nom == "base.7" && c.moment >= 0 && c.moment <= MOMENT_MAX);
      for (int32_t n : c.comptes) verifie(compte_valide(n));
      const int64_t moment = c.moment;
      const Empreinte base = c.base;
      int32_t comptes[NB_TABLES];
      std::copy(std::begin(c.comptes), std::end(c.comptes), comptes);
      s.reprend(std::move(c), *t);
      for (int i = 0; i < NB_TABLES; ++i) verifie(*comptes_de(*t)[i] == comptes[i]);
      // What was taken back is what its writer wrote: written again, the
      // same bytes (a copy of an earlier layout comes back in the latest),
      // under this instance's name.
      verifie(s.ecris(*t, moment, base).faite());
      uint32_t version;
      std::memcpy(&version, copie.data() + offsetof(EnTeteSecours, version), sizeof version);
      if (version == VERSION_SECOURS) verifie(lis(lieu.etat + "/base.1") == copie);
      s.supprime();
    }
  }

  // The offer: a line for the copy put aside, or its date and counts.
  std::filesystem::remove_all(lieu.etat);
  verifie(::mkdir(lieu.etat.c_str(), 0700) == 0);
  ecris(laissee, copie);
  TravailNonEnregistre w(lieu.f, Secours(lieu.etat, "base", 2));
  ScriptedConsole con({"o", ""});
  const bool suite = w.propose(con, *t);
  const std::string& x = con.texte();
  const std::string offre = "Copie de secours du ";
  if (x.starts_with(offre)) {
    verifie(suite && date_lisible(x, offre.size()) && quitter_demande(w));
    verifie(x.find("travail repris : spectacles ") != std::string::npos);
    const std::string depuis = "enregistres depuis, le ";
    const size_t p = x.find(depuis);
    verifie(p == std::string::npos || date_lisible(x, p + depuis.size()));
  } else {
    verifie(x.starts_with("Copie de secours illisible") && !quitter_demande(w));
  }
  for (int i = 0; i < NB_TABLES; ++i) verifie(compte_valide(*comptes_de(*t)[i]));
  return 0;
}
