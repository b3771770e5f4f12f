// The report dictionary's table formats: the 23 tables of the report folder (22 indexed ones and
// the grid of a direct list, MtrDirec) in their fixed file-list order, each with its exact field
// structure and its index tags in the order of its index file (the first one is the order every
// table is opened on); the delivered read-only copies DInfo1..DInfo8 of the eight definition
// tables; and the order in which the dictionary view opens the 22 indexed tables.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "xbase/dbf_structure.h"
#include "xbase/registry_fwd.h"
#include "xbase/value.h"

namespace reports {

// Every tag of the dictionary is built with this condition: deleted rows are in no order.
inline constexpr std::string_view kLiveRows = ".NOT. DELETED()";

struct DictTag {
  std::string_view name;
  std::string_view key;  // the key expression as the tag's header stores it
};

struct DictTable {
  std::string_view name;  // the file name without ".dbf", in the product's spelling
  std::vector<xb::DbfFieldSpec> fields;
  std::vector<DictTag> tags;  // empty: a format only (no index file)
  bool indexed() const { return !tags.empty(); }
};

// The 23 formats in file-list order (Tablas first, MtrDirec last).
std::span<const DictTable> DictionaryTables();
// The format of that name (any case), or nullptr.
const DictTable* FindDictionaryTable(std::string_view name);

// The order of the dictionary view (TDictQZ aDbfs): Tablas, Campos, Indices, Relacion, CampoRes,
// Expresio, ExprCol, Entorno, Informes, Condicio, Columnas, Recol, CnfColum, Inicial, Graficos,
// GrafCat, RelTab, CabeH, CabeD, Categor, Fonts, SubCat.
std::span<const std::string_view> DictionaryViewOrder();
// Positions (from 1) in the view order, as every part of the report subsystem addresses them.
enum ViewSlot : int {
  kVTablas = 1,
  kVCampos,
  kVIndices,
  kVRelacion,
  kVCampoRes,
  kVExpresio,
  kVExprCol,
  kVEntorno,
  kVInformes,
  kVCondicio,
  kVColumnas,
  kVRecol,
  kVCnfColum,
  kVInicial,
  kVGraficos,
  kVGrafCat,
  kVRelTab,
  kVCabeH,
  kVCabeD,
  kVCategor,
  kVFonts,
  kVSubCat
};

// The delivered copies: DInfo1..DInfo8 are Informes, Condicio, Columnas, Recol, CnfColum,
// Inicial, Categor and SubCat as delivered with the version, each with its live table's
// structure and tags. Nothing writes them; an index they lost is made again when they are read.
inline constexpr int kDeliveredCopies = 8;
// "DInfo" + n (n from 1 to 8).
std::string DeliveredCopyName(int n);
// The live table whose format DInfo<n> has (nullptr outside 1..8); also by the copy's name.
const DictTable* DeliveredCopyFormat(int n);
const DictTable* DeliveredCopyFormat(std::string_view copy_name);

// AFICHEROS: {name, indexed} per table in file-list order; ASTRUFICHEROS: per table its
// structure {name, type, length, decimals}; AINDEXFICHEROS: per indexed table its tags
// {tag name, key}. Each call builds new lists.
xb::ArrayPtr AFICHEROS();
xb::ArrayPtr ASTRUFICHEROS();
xb::ArrayPtr AINDEXFICHEROS();

// The path of a dictionary table in a folder (ending in "\") and the path of its index file
// (the index extension of the program hook INDEXEXT).
std::string TablePath(std::string_view folder, std::string_view name);
std::string IndexPath(std::string_view folder, std::string_view name);

// The search text of a report code or table name inside a longer key: upper-cased and padded
// with blanks to its full width of 10 ("lstcli" -> "LSTCLI    "); a longer text is cut.
std::string CodeKey(std::string_view code);

void RegisterDictionaryTableFunctions(xb::FunctionRegistry& registry);

}  // namespace reports
