#include "outputs/sqlite_export.h"

#include <sqlite3.h>

#include <memory>
#include <string_view>

#include "base/inert_text.h"
#include "dataset/failure.h"
#include "outputs/output_files.h"
#include "dataset/read_set.h"
#include "outputs/text_table.h"
#include "model/billing_rule.h"
#include "model/record_fields.h"
#include "store/atomic_replace.h"
#include "store/file_error.h"

namespace {

struct FermeBase {
  void operator()(sqlite3* b) const { sqlite3_close(b); }
};
struct FinitRequete {
  void operator()(sqlite3_stmt* r) const { sqlite3_finalize(r); }
};
using Base = std::unique_ptr<sqlite3, FermeBase>;

// The five tables' columns are the records' fields (model/record_fields.h)
// with the references beside them; schema_conforme below holds each
// CREATE TABLE to them at compile time.
constexpr const char* SCHEMA = R"(
CREATE TABLE spectacles (
  numero INTEGER PRIMARY KEY, nom TEXT NOT NULL, lieu TEXT NOT NULL,
  jour INTEGER NOT NULL, mois INTEGER NOT NULL, annee INTEGER NOT NULL,
  prixa INTEGER NOT NULL, prixb INTEGER NOT NULL, prixc INTEGER NOT NULL,
  restea INTEGER NOT NULL, totala INTEGER NOT NULL, resteb INTEGER NOT NULL,
  totalb INTEGER NOT NULL, restec INTEGER NOT NULL, totalc INTEGER NOT NULL);
CREATE TABLE sorties (
  numero INTEGER PRIMARY KEY, reserve INTEGER NOT NULL, nom TEXT NOT NULL, lieu TEXT NOT NULL,
  prixa INTEGER NOT NULL, prixe INTEGER NOT NULL, prixu INTEGER NOT NULL);
CREATE TABLE comites (
  numero INTEGER PRIMARY KEY, nom TEXT NOT NULL, adresse TEXT NOT NULL, ville TEXT NOT NULL,
  code INTEGER NOT NULL, nbcomm INTEGER NOT NULL);
CREATE TABLE commandes (
  numero INTEGER PRIMARY KEY, genre INTEGER NOT NULL,
  ce INTEGER REFERENCES comites (numero), ce_stocke INTEGER NOT NULL,
  spectacle INTEGER REFERENCES spectacles (numero),
  sortie INTEGER REFERENCES sorties (numero), numspectsort INTEGER NOT NULL,
  nbplaces INTEGER NOT NULL, jour INTEGER NOT NULL, mois INTEGER NOT NULL,
  annee INTEGER NOT NULL, reserve INTEGER NOT NULL, categorie TEXT NOT NULL);
CREATE TABLE factures (
  numero INTEGER PRIMARY KEY, ce INTEGER REFERENCES comites (numero),
  ce_stocke INTEGER NOT NULL, montant INTEGER NOT NULL, mois INTEGER NOT NULL,
  annee INTEGER NOT NULL);
CREATE TABLE commandes_comite (
  ce INTEGER NOT NULL REFERENCES comites (numero), rang INTEGER NOT NULL,
  commande INTEGER REFERENCES commandes (numero), commande_stockee INTEGER NOT NULL,
  PRIMARY KEY (ce, rang));
CREATE TABLE lignes_factures (
  facture INTEGER NOT NULL REFERENCES factures (numero), rang INTEGER NOT NULL,
  commande INTEGER NOT NULL REFERENCES commandes (numero), prix INTEGER NOT NULL,
  places INTEGER NOT NULL, total INTEGER NOT NULL, PRIMARY KEY (facture, rang));
CREATE INDEX commandes_par_comite ON commandes (ce);
CREATE INDEX factures_par_comite ON factures (ce);
CREATE VIEW lignes_facture AS
  SELECT l.facture, f.mois AS mois_facture, f.annee AS annee_facture, f.ce, c.nom AS nomce,
         l.rang, l.commande, m.genre, COALESCE(s.nom, o.nom) AS nomspectsort, m.categorie,
         m.jour, m.mois, m.annee, l.places, l.prix, l.total
  FROM lignes_factures l
  JOIN factures f ON f.numero = l.facture
  JOIN commandes m ON m.numero = l.commande
  LEFT JOIN comites c ON c.numero = f.ce
  LEFT JOIN spectacles s ON s.numero = m.spectacle
  LEFT JOIN sorties o ON o.numero = m.sortie;
)";

// What SQLite failed at, as a stop of the export naming the file.
struct EchecBase {
  int code;
  std::string detail;
};

[[noreturn]] void leve(sqlite3* b, const char* quoi) {
  const int err = b ? sqlite3_system_errno(b) : 0;
  const int code = err != 0 ? codesysteme(err)
                   : b && sqlite3_errcode(b) == SQLITE_FULL ? CODE_DISQUE_PLEIN
                                                            : STATUT_ECHEC_INTERNE;
  throw EchecBase{code, std::string("sqlite, ") + quoi + " : " +
                            (b ? sqlite3_errmsg(b) : "plus assez de memoire")};
}

void execute(sqlite3* b, const char* sql) {
  if (sqlite3_exec(b, sql, nullptr, nullptr, nullptr) != SQLITE_OK) leve(b, "schema");
}

// One prepared insert, its values bound in order, then run.
class Insertion {
 public:
  Insertion(sqlite3* b, const char* sql, const VersUtf8& conv) : b_(b), conv_(conv) {
    sqlite3_stmt* r = nullptr;
    if (sqlite3_prepare_v2(b, sql, -1, &r, nullptr) != SQLITE_OK) leve(b, "requete");
    r_.reset(r);
  }
  Insertion& nombre(int64_t v) {
    verifie(sqlite3_bind_int64(r_.get(), ++rang_, v));
    return *this;
  }
  // A record number, or NULL when it names no record of a table of this
  // count.
  Insertion& reference(int32_t n, int32_t compte) {
    if (!designe(n, compte)) {
      verifie(sqlite3_bind_null(r_.get(), ++rang_));
      return *this;
    }
    return nombre(n);
  }
  Insertion& texte(std::string_view stocke) {
    const std::string t = utf8_ou_converti(stocke, conv_);
    verifie(sqlite3_bind_text64(r_.get(), ++rang_, t.data(), t.size(), SQLITE_TRANSIENT,
                                SQLITE_UTF8));
    return *this;
  }
  void fin() {
    if (sqlite3_step(r_.get()) != SQLITE_DONE) leve(b_, "insertion");
    sqlite3_reset(r_.get());
    sqlite3_clear_bindings(r_.get());
    rang_ = 0;
  }

 private:
  void verifie(int rc) {
    if (rc != SQLITE_OK) leve(b_, "valeur");
  }
  sqlite3* b_;
  const VersUtf8& conv_;
  std::unique_ptr<sqlite3_stmt, FinitRequete> r_;
  int rang_ = 0;
};

// A field that names a record of another table: in its place, a column
// for each table it may name, which holds the number or NULL when it names
// no record there (for another kind of order too), then the stored value.
struct Cible {
  const char* colonne;
  int table;
  int32_t genre;  // the kind of order that names this table; 0: any
};
struct Renvoi {
  int table;
  const char* champ;
  const char* stocke;  // the stored value's column
  Cible cibles[2];
  int nb_cibles;
};

constexpr Renvoi RENVOIS[] = {
    {INDEX_COMMANDES, "ce", "ce_stocke", {{"ce", INDEX_COMITES, 0}}, 1},
    {INDEX_COMMANDES,
     "numero",
     "numspectsort",
     {{"spectacle", INDEX_SPECTACLES, GENRE_SPECTACLE}, {"sortie", INDEX_SORTIES, GENRE_SORTIE}},
     2},
    {INDEX_FACTURES, "ce", "ce_stocke", {{"ce", INDEX_COMITES, 0}}, 1},
};

constexpr const Renvoi* renvoi(int i, const ChampDecrit& c) {
  for (const Renvoi& r : RENVOIS)
    if (r.table == i && std::string_view(r.champ) == c.nom) return &r;
  return nullptr;
}

// A list goes into a table of its own (commandes_comite); a filler nowhere.
constexpr bool en_colonne(const ChampDecrit& c) {
  return c.sorte != Sorte::LISTE && c.sorte != Sorte::REMPLISSAGE;
}

// Calls f(name, type) for each column of table i's rows, in order: the
// record's number, then its fields.
template <class F>
constexpr void colonnes(int i, F&& f) {
  f("numero", "INTEGER");
  for (const ChampDecrit& c : champs_de(i)) {
    if (!en_colonne(c)) continue;
    if (const Renvoi* r = renvoi(i, c)) {
      for (int k = 0; k < r->nb_cibles; ++k) f(r->cibles[k].colonne, "INTEGER");
      f(r->stocke, "INTEGER");
      continue;
    }
    f(c.colonne, c.sorte == Sorte::TEXTE || c.sorte == Sorte::CARACTERE ? "TEXT" : "INTEGER");
  }
}

constexpr int nombre_de_colonnes(int i) {
  int n = 0;
  colonnes(i, [&](std::string_view, std::string_view) { ++n; });
  return n;
}

// True when the schema's CREATE TABLE of table i lists exactly its columns,
// each with its type, in their order.
constexpr bool schema_conforme(int i) {
  const std::string_view schema = SCHEMA;
  const std::string_view debut = std::string_view("CREATE TABLE ");
  size_t p = 0;
  for (;;) {
    p = schema.find(debut, p);
    if (p == std::string_view::npos) return false;
    p += debut.size();
    const std::string_view nom = table_decrite(i).pluriel;
    if (schema.substr(p, nom.size()) == nom && schema.substr(p + nom.size(), 2) == " (") {
      p += nom.size() + 2;
      break;
    }
  }
  const size_t fin = schema.find(");", p);
  if (fin == std::string_view::npos) return false;
  std::string_view corps = schema.substr(p, fin - p);
  bool juste = true;
  colonnes(i, [&](std::string_view colonne, std::string_view type) {
    while (!corps.empty() && (corps[0] == ' ' || corps[0] == '\n' || corps[0] == ','))
      corps.remove_prefix(1);
    // A column: its name, its type, then its constraints, up to the next
    // comma outside parentheses.
    size_t k = 0;
    int profondeur = 0;
    while (k < corps.size() && (profondeur > 0 || corps[k] != ',')) {
      profondeur += corps[k] == '(' ? 1 : corps[k] == ')' ? -1 : 0;
      ++k;
    }
    const std::string_view definition = corps.substr(0, k);
    corps.remove_prefix(k);
    const size_t blanc = definition.find(' ');
    juste = juste && blanc != std::string_view::npos && definition.substr(0, blanc) == colonne &&
            definition.substr(blanc + 1, type.size()) == type;
  });
  return juste && corps.find(',') == std::string_view::npos;
}

static_assert(schema_conforme(INDEX_SPECTACLES));
static_assert(schema_conforme(INDEX_SORTIES));
static_assert(schema_conforme(INDEX_COMITES));
static_assert(schema_conforme(INDEX_COMMANDES));
static_assert(schema_conforme(INDEX_FACTURES));

// The insert of table i's rows.
std::string insertion(int i) {
  std::string sql = std::string("INSERT INTO ") + table_decrite(i).pluriel + " VALUES (";
  for (int k = 0; k < nombre_de_colonnes(i); ++k) sql += k ? ",?" : "?";
  return sql + ")";
}

// Record k of table i as one row.
void ligne(Insertion& ins, const Tables& t, int i, int32_t k) {
  const char* r = image_de(t, i, k);
  ins.nombre(k);
  for (const ChampDecrit& c : champs_de(i)) {
    if (!en_colonne(c)) continue;
    if (const Renvoi* v = renvoi(i, c)) {
      const int32_t n = entier_lu(r, c);
      for (int j = 0; j < v->nb_cibles; ++j) {
        const Cible& cible = v->cibles[j];
        const bool du_genre =
            cible.genre == 0 || entier_lu(r, *champ_nomme(i, "genre")) == cible.genre;
        ins.reference(n, du_genre ? t.*table_decrite(cible.table).compte : 0);
      }
      ins.nombre(n);
      continue;
    }
    switch (c.sorte) {
      case Sorte::TEXTE: {
        const texte v = texte_lu(r, c);
        ins.texte(lecturetexte(v));
        break;
      }
      case Sorte::CARACTERE: {
        const char v = caractere_lu(r, c);
        ins.texte(v == 0 ? std::string_view() : std::string_view(&v, 1));
        break;
      }
      default:
        ins.nombre(entier_lu(r, c));
    }
  }
  ins.fin();
}

void remplit(sqlite3* b, const Tables& t, const VersUtf8& conv) {
  execute(b, SCHEMA);
  for (const int i : {INDEX_SPECTACLES, INDEX_SORTIES, INDEX_COMITES, INDEX_COMMANDES}) {
    Insertion ins(b, insertion(i).c_str(), conv);
    for (int32_t k = 0; designe(k, t.*table_decrite(i).compte); ++k) ligne(ins, t, i, k);
  }
  // The lists once the orders they name are in: foreign keys are checked
  // at each insert.
  Insertion l(b, "INSERT INTO commandes_comite VALUES (?,?,?,?)", conv);
  for (int32_t i = 0; designe(i, t.fince); ++i) {
    int64_t rang = 0;
    for (const int32_t n : liste_lue(image_de(t, INDEX_COMITES, i), INDEX_COMITES))
      l.nombre(i).nombre(rang++).reference(n, t.fincomm).nombre(n).fin();
  }
  Insertion f(b, insertion(INDEX_FACTURES).c_str(), conv);
  Insertion lf(b, "INSERT INTO lignes_factures VALUES (?,?,?,?,?,?)", conv);
  for (int32_t i = 0; designe(i, t.finfact); ++i) {
    const facture& x = t.factures[i];
    ligne(f, t, INDEX_FACTURES, i);
    int64_t rang = 0;
    for (const LigneFacture& l : facturation(t, x.ce, x.mois, x.annee).lignes)
      lf.nombre(i).nombre(rang++).nombre(l.numero).nombre(l.prix).nombre(l.c.nbplaces)
          .nombre(l.total).fin();
  }
}

struct LibereOctets {
  void operator()(unsigned char* p) const { sqlite3_free(p); }
};
// The bytes of a database file, as SQLite gives them.
struct Image {
  std::unique_ptr<unsigned char, LibereOctets> octets;
  size_t taille = 0;
};

// The database built in memory, then as the bytes of its file: no file is
// ever opened by its name, so none but the one created is written.
Image construit(const Tables& t, const VersUtf8& conv) {
  sqlite3* brut = nullptr;
  const int rc = sqlite3_open_v2(":memory:", &brut, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY,
                                 nullptr);
  Base b(brut);
  if (rc != SQLITE_OK) leve(b.get(), "ouverture");
  sqlite3_extended_result_codes(b.get(), 1);
  // No journal: the whole database is new and is put in place only once
  // complete.
  execute(b.get(), "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; "
                   "PRAGMA foreign_keys = ON; PRAGMA encoding = 'UTF-8'; BEGIN;");
  remplit(b.get(), t, conv);
  execute(b.get(), "COMMIT;");
  Image image;
  sqlite3_int64 taille = 0;
  image.octets.reset(sqlite3_serialize(b.get(), "main", &taille, 0));
  if (!image.octets) leve(b.get(), "copie");
  image.taille = static_cast<size_t>(taille);
  // What SQLite keeps up in a file's header only: the change counter, one
  // transaction, and the version of the library that counted it, valid
  // for that count. The file is then byte for byte the one SQLite would
  // have written itself.
  if (image.taille >= 100) {
    auto grand_boutiste = [&](size_t ou, uint32_t v) {
      for (int k = 0; k < 4; ++k)
        image.octets.get()[ou + k] = static_cast<unsigned char>(v >> (24 - 8 * k));
    };
    grand_boutiste(24, 1);
    grand_boutiste(92, 1);
    grand_boutiste(96, static_cast<uint32_t>(sqlite3_libversion_number()));
  }
  return image;
}

std::string dossier_de(const std::string& fichier) {
  const size_t barre = fichier.rfind('/');
  if (barre == std::string::npos) return ".";
  return barre == 0 ? "/" : fichier.substr(0, barre);
}

}  // namespace

int exporter_sqlite(const Fichiers& f, const std::string& fichier, const FormatCsv& format,
                    std::ostream& out, std::ostream&, SystemeFichiers& sys) {
  const std::unique_ptr<Tables> t = [&] {
    JeuLu j = lisjeu(f, sys);  // the lock is given back once the files are read
    exige_lisible(j);
    return std::move(j.t);
  }();
  const VersUtf8 conv(format.encodage);

  const std::string dossier = dossier_de(fichier);
  const std::string nom = fichier.substr(fichier.rfind('/') + 1);
  if (nom.empty() || nom == "." || nom == "..") echoue(CODE_PAS_FICHIER, fichier, "pas un fichier");
  const Descripteur d = ouvre_cible(sys, dossier);

  NouveauFichier nouveau(sys, d.fd(), nom);
  const std::string chemin_temporaire = dossier + "/" + nouveau.temporaire();
  const Ouverture o = nouveau.cree();
  if (o.pas_ordinaire) echoue(CODE_PAS_FICHIER, chemin_temporaire, cause(CODE_PAS_FICHIER));
  if (o.err != 0) echoue(codesysteme(o.err), chemin_temporaire, cause(codesysteme(o.err)));

  // From here on, a failure removes the temporary (with nouveau).
  auto verifie = [&](int e) {
    if (e != 0) echoue(codesysteme(e), fichier, cause(codesysteme(e)));
  };
  Image image;
  try {
    image = construit(*t, conv);
  } catch (const EchecBase& e) {
    echoue(e.code, fichier, e.detail);
  }
  verifie(nouveau.ecrit(image.octets.get(), image.taille));
  image = Image();
  const Attributs a{droits_sortants(sys, d.fd(), nom.c_str())};
  verifie(nouveau.synchronise());
  verifie(nouveau.donne_attributs(a));
  verifie(nouveau.ferme());
  verifie(nouveau.renomme());
  verifie(sys.synchronise(d.fd()));
  out << "Base SQLite ecrite : " << inerte(fichier, INERTE_TERMINAL) << '\n';
  return STATUT_SUCCES;
}
