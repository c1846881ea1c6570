/*
 * Turns a text of "cle = valeur" lines into an Emetteur. emetteur_de opens the file, refuses what
 * is not an ordinary file or is too big, reads it whole into one string and hands that to
 * lis_emetteur. The parser knows line numbers but no path, so it throws ErreurEmetteur, and
 * emetteur_de turns this into a failure naming both.
 */
#include "documents/issuer.h"

#include <fcntl.h>

#include <cerrno>
#include <charconv>

#include "base/utf8.h"
#include "dataset/failure.h"
#include "model/date.h"
#include "store/file_check.h"

namespace {

// The result is a view into the caller's text, not a copy. Dropping '\r' lets lines ending in CR
// LF read like those ending in LF.
std::string_view sans_blancs(std::string_view v) {
  const auto blanc = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!v.empty() && blanc(v.front())) v.remove_prefix(1);
  while (!v.empty() && blanc(v.back())) v.remove_suffix(1);
  return v;
}

// Larger than any issuer's block; a bigger file is no issuer file.
constexpr size_t TAILLE_MAX = 64 * 1024;

}  // namespace

Emetteur lis_emetteur(std::string_view texte, const VersUtf8& conversion) {
  Emetteur e;
  e.trouve = true;
  int numero = 0;
  while (!texte.empty()) {
    ++numero;
    const size_t fin = texte.find('\n');
    const std::string_view ligne = sans_blancs(texte.substr(0, fin));
    // The last line may lack its '\n': fin is then npos, the line is all that remains, and
    // removing texte.size() ends the loop.
    texte.remove_prefix(fin == std::string_view::npos ? texte.size() : fin + 1);
    // '#' counts only as the first character left after trimming; further along the line it is
    // part of the value.
    if (ligne.empty() || ligne.front() == '#') continue;
    // The first '=' splits the line, so a value may itself contain '='.
    const size_t egal = ligne.find('=');
    if (egal == std::string_view::npos)
      throw ErreurEmetteur{numero, "ni commentaire ni cle = valeur"};
    const std::string_view cle = sans_blancs(ligne.substr(0, egal));
    const std::string_view brut = sans_blancs(ligne.substr(egal + 1));
    // Tested value by value, so one file may mix UTF-8 lines with lines in the other character
    // set.
    const std::string valeur = utf8_valide(brut) ? std::string(brut) : conversion.convertis(brut);
    // A single-valued key given twice keeps its last value, whereas adresse and mention add a line
    // each time.
    if (cle == "nom") {
      e.nom = valeur;
    } else if (cle == "adresse") {
      e.adresse.push_back(valeur);
    } else if (cle == "identifiant") {
      e.identifiant = valeur;
    } else if (cle == "tva") {
      e.tva = valeur;
    } else if (cle == "conditions") {
      e.conditions = valeur;
    } else if (cle == "retard") {
      e.retard = valeur;
    } else if (cle == "mention") {
      e.mentions.push_back(valeur);
    } else if (cle == "siecle") {
      int32_t s = -1;
      // The number must fill the whole value: "20" is taken, but "20a" stops before the end and an
      // empty value sets err, so both are refused.
      const auto [p, err] = std::from_chars(brut.data(), brut.data() + brut.size(), s);
      if (err != std::errc() || p != brut.data() + brut.size() || s < 0 || s > 99)
        throw ErreurEmetteur{numero, "siecle attend un nombre de 0 a 99"};
      e.siecle = s;
    } else {
      throw ErreurEmetteur{numero, "cle inconnue (nom, adresse, identifiant, tva, conditions, "
                                   "retard, mention ou siecle)"};
    }
  }
  return e;
}

std::string annee_ecrite(int64_t annee, std::optional<int32_t> siecle) {
  return std::to_string(annee_complete(annee, siecle));
}

Emetteur emetteur_de(SystemeFichiers& sys, const std::string& chemin, bool donne,
                     const VersUtf8& conversion) {
  Descripteur d;
  struct stat st;
  const Ouverture o = ouvre_ordinaire(sys, AT_FDCWD, chemin.c_str(), O_RDONLY, 0, d, st);
  // Absence is tolerated just for a path nobody named: trouve stays false, and chemin tells the
  // caller where the file was looked for.
  if (o.err == ENOENT && !donne) {
    Emetteur e;
    e.chemin = chemin;
    return e;
  }
  if (o.err == ENOENT) echoue(CODE_ABSENT, chemin, cause(CODE_ABSENT));
  if (o.err != 0) echoue(codesysteme(o.err), chemin, cause(codesysteme(o.err)));
  if (o.pas_ordinaire) echoue(CODE_PAS_FICHIER, chemin, cause(CODE_PAS_FICHIER));
  // Checked before the string is allocated, so the size of the file cannot ask for more than 64
  // KiB of memory.
  if (st.st_size < 0 || static_cast<uint64_t>(st.st_size) > TAILLE_MAX)
    echoue(STATUT_EMETTEUR, chemin, "plus de 64 Kio, ce n est pas un fichier emetteur");
  std::string texte(static_cast<size_t>(st.st_size), '\0');
  const IssueLecture r = sys.lit(d.fd(), texte.data(), texte.size());
  if (r.err != 0) echoue(codesysteme(r.err), chemin, cause(codesysteme(r.err)));
  if (r.fin_prematuree) echoue(CODE_COURT, chemin, "fichier raccourci pendant sa lecture");
  try {
    Emetteur e = lis_emetteur(texte, conversion);
    e.chemin = chemin;
    return e;
  } catch (const ErreurEmetteur& err) {
    echoue(STATUT_EMETTEUR, chemin + " ligne " + std::to_string(err.ligne), err.message);
  }
}
