// billetterie-donnees lister: one line per record of a table, its number
// first, then the fields that tell it from the others.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dataset/encoding.h"
#include "outputs/text_table.h"
#include "model/tables.h"

enum class TableListee { SPECTACLES, SORTIES, COMITES, COMMANDES, FACTURES };

// The table of a name given on the command line (spectacles, sorties,
// comites, commandes, factures); nothing for another name.
std::optional<TableListee> table_nommee(std::string_view nom);

struct Liste {
  std::vector<Colonne> colonnes;
  std::vector<std::vector<std::string>> lignes;
};

// The records in use of the table, in their order, with these columns:
//   spectacles: numero, nom, lieu, date, reste a, reste b, reste c
//   sorties:    numero, nom, lieu, prix a, prix e, prix u
//   comites:    numero, nom, ville, code postal, commandes (nbcomm)
//   commandes:  numero, comite, spectacle ou sortie, genre, type (a show's
//               seat type a, b, c; an outing's category a, e, u), places,
//               date
//   factures:   numero, comite, mois (of the invoice, mm/aa), montant
// A reference that names no record gives an empty name. cherche: the
// words of --cherche (mots_cherches); only the records that hold each of
// them in one of their texts are kept.
Liste liste(const Tables& t, TableListee table, const std::vector<std::string>& cherche,
            const VersUtf8& conv, const Presentation& p);
