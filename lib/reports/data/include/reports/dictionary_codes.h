// The meaning of the dictionary's code fields, as every part of the report subsystem reads and
// writes them.
#pragma once

#include <string_view>

namespace reports {

// Field type codes (Campos TIPO, ExprCol TIPO, Columnas TIPO, Condicio FLDTIPO).
namespace field_type {
inline constexpr char kText = 'C';
inline constexpr char kNumber = 'N';
inline constexpr char kLogical = 'L';
inline constexpr char kDate = 'D';
inline constexpr char kDateOnEntry = 'F';  // accepted on entry, stored as kDate
inline constexpr char kHours = 'H';        // a number of minutes shown as hours and minutes
// Condicio FLDTIPO only.
inline constexpr char kCodedValue = 'V';  // VALOR holds the position in the CampoRes list
inline constexpr char kGivenList = 'A';   // one of a list handed over by an initial function
}  // namespace field_type

// Row kinds of Condicio TIPO.
namespace condition_kind {
inline constexpr char kOrder = 'A';
inline constexpr char kGroup = 'B';
inline constexpr char kFilter = 'C';
inline constexpr char kStop = 'D';  // reading ends at the first master row that fulfils it
}  // namespace condition_kind

// Operators of Condicio OPERADOR (positions in the operator vocabulary).
enum class Operator : int {
  kNone = 1,  // treated as equal
  kEqual = 2,
  kNotEqual = 3,
  kLess = 4,
  kGreater = 5,
  kLessOrEqual = 6,
  kGreaterOrEqual = 7,
  kEmpty = 8,
  kNotEmpty = 9,
  kContains = 10,
};

// Links of Condicio ENLACE between a row and the next one of the same kind: 0 counts as 1, and
// every value other than 2 joins like "or".
enum class Link : int { kNone = 1, kAnd = 2, kOr = 3 };
constexpr bool JoinsWithAnd(int enlace) { return enlace == static_cast<int>(Link::kAnd); }

// Column kinds of Columnas TIPOCOL.
enum class ColumnKind : int {
  kMasterField = 1,      // a field of the master table
  kRelatedField = 2,     // a field reached through the relation chain in Recol
  kExpression = 3,       // one value of a programmed expression
  kCalculated = 4,       // a formula over other columns of the row ("Colum" + number)
  kAccumulated = 5,      // like kCalculated, printed as a running total
  kExpressionTitle = 6,  // like kExpression, given the column's description as a parameter
  kMasterCoded = 7,      // like kMasterField, the value shown through CampoRes
  kRelatedCoded = 8,     // like kRelatedField, the value shown through CampoRes
  kGroupExpression = 9,  // computed once per group from the group key
};
// The description the designer shows for a kind ("" outside 1..9).
std::string_view ColumnKindDescription(int kind);

// Alignment codes (Columnas ALINEACION, CabeD AJUSTE).
namespace alignment {
inline constexpr char kLeft = 'I';
inline constexpr char kCentred = 'C';
inline constexpr char kRight = 'D';
}  // namespace alignment

// Definition kinds (INFDOC of Condicio, Recol, Inicial, Categor): every row this system writes
// is a report row; document rows belong to the product's document designs and stay untouched.
namespace definition_kind {
inline constexpr char kReport = 'I';
inline constexpr char kDocument = 'D';
}  // namespace definition_kind

// Currency codes (DIVISA): pesetas, euros, blank for none.
namespace currency {
inline constexpr char kPesetas = 'P';
inline constexpr char kEuros = 'E';
inline constexpr char kNone = ' ';
}  // namespace currency

// Visibility of dictionary rows (VISIBLE of Tablas, Campos, ExprCol, Columnas).
namespace visibility {
inline constexpr char kShown = 'S';
inline constexpr char kHidden = 'N';
}  // namespace visibility

// Entorno INICIAL: the first table of the environment or another one.
namespace environment_table {
inline constexpr char kFirst = 'S';
inline constexpr char kOther = 'N';
}  // namespace environment_table

// Page-header element kinds (CabeD DATO).
enum class HeaderElement : int {
  kText = 1,       // TEXTO
  kLineOrBox = 2,  // a line when both ends share a row or a column, else a box
  kPicture = 3,    // TEXTO is the picture file
  kCompanyCode = 4,
  kCompanyName = 5,
  kPage = 6,
  kIssueDate = 7,  // the working date
  kReportTitle = 8,
  kReportConditions = 9,
  kUserName = 10,
  kProgramData = 11,  // a data item of the product's main program, its number in TEXTO
};
// The name the designer shows for a kind ("" for kProgramData and outside 1..11).
std::string_view HeaderElementName(int kind);

// The width to which a report code or table name is padded inside a longer key.
inline constexpr int kCodeWidth = 10;

}  // namespace reports
