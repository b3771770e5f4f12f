#include "migration/cut_values.h"

#include <memory>

#include "migration/field_types.h"
#include "migration/migration_state.h"
#include "migration/origin_values.h"
#include "xbase/collation.h"
#include "xbase/dbf_table.h"
#include "xbase/file_path.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace migration {
namespace {

// The values cut or rounded in one field of one company's table.
struct Tally {
  std::string company;
  std::string table;
  std::string field;
  bool number = false;
  int count = 0;
};

std::vector<Tally>& Tallies() {
  static std::vector<Tally> tallies;
  return tallies;
}

void Count(const std::string& table, const std::string& field, bool number) {
  const std::string& company = State().current_company;
  for (Tally& tally : Tallies()) {
    if (tally.company == company && tally.table == table && tally.field == field) {
      ++tally.count;
      return;
    }
  }
  Tallies().push_back(
      {.company = company, .table = table, .field = field, .number = number, .count = 1});
}

bool IsNumber(char type) { return type == 'N' || type == 'F'; }

// The width (a text) or the decimals (a number) the origin's version gives the field: those of
// the origin installation's own table of its kind when it has the field, else the origin's own.
int VersionRoom(xb::DbfTable* kind, xb::WorkArea& origin, int from, bool number) {
  if (kind != nullptr) {
    if (const int at = kind->FieldIndex(origin.FieldName(from)); at >= 0) {
      const xb::DbfField& field = kind->Field(static_cast<size_t>(at));
      return number ? field.decimals : static_cast<int>(field.length);
    }
  }
  return number ? origin.FieldDec(from) : origin.FieldLen(from);
}

// Whether the number's bytes hold a decimal other than 0 past the first `keeps`.
bool RoundedAt(std::string_view bytes, int keeps) {
  const size_t point = bytes.find('.');
  if (point == std::string_view::npos) return false;
  for (size_t at = point + 1 + static_cast<size_t>(keeps); at < bytes.size(); ++at) {
    if (bytes[at] >= '1' && bytes[at] <= '9') return true;
  }
  return false;
}

// Whether the text's bytes hold anything but blanks past the first `keeps`.
bool CutAt(std::string_view bytes, int keeps) {
  return bytes.size() > static_cast<size_t>(keeps) &&
         bytes.find_first_not_of(' ', static_cast<size_t>(keeps)) != std::string_view::npos;
}

}  // namespace

CutWatch::CutWatch(xb::WorkArea& origin, xb::WorkArea& destination,
                   const std::vector<std::pair<int, int>>& pairs)
    : origin_(origin) {
  if (!FieldTypesChecked() || origin.table() == nullptr || destination.table() == nullptr) return;
  std::unique_ptr<xb::DbfTable> kind;
  bool kind_read = false;
  for (const auto& [to, from] : pairs) {
    const char held = origin.FieldType(from);
    const char wanted = destination.FieldType(to);
    const bool number = IsNumber(held) && IsNumber(wanted);
    if (!number && !(held == 'C' && wanted == 'C')) continue;
    int keeps = number ? destination.FieldDec(to) : destination.FieldLen(to);
    const int own = number ? origin.FieldDec(from) : origin.FieldLen(from);
    if (own > keeps) {
      if (!kind_read) {
        kind = OriginKindTable(State().origin_root, origin.table()->path());
        kind_read = true;
      }
      if (VersionRoom(kind.get(), origin, from, number) > keeps) {
        // The version narrowed it: only a number with more decimals than its own field declares
        // is rounded by more than the new structure means to.
        if (!number) continue;
        keeps = own;
      }
    } else if (!number) {
      continue;  // a text never holds more than its field
    }
    // A number may hold more decimals than its own field declares (written by another program):
    // every number is watched.
    watched_.push_back(
        {.from = from, .keeps = keeps, .number = number, .field = destination.FieldName(to)});
  }
  if (kind) (void)kind->Close();
  if (!watched_.empty()) table_ = xb::NameOf(destination.table()->path());
}

void CutWatch::operator()() {
  for (const Watched& field : watched_) {
    const std::string_view bytes = origin_.FieldBytes(field.from);
    if (field.number ? RoundedAt(bytes, field.keeps) : CutAt(bytes, field.keeps)) {
      Count(table_, field.field, field.number);
    }
  }
}

std::string CutValuesNotice() {
  if (Tallies().empty()) return {};
  std::string text =
      "Algunos valores del origen no caben en su campo del destino y se han guardado recortados "
      "o redondeados:\n\r";
  for (const Tally& tally : Tallies()) {
    text += "\n\r";
    if (const std::string company = xb::AllTrim(tally.company); !company.empty()) {
      text += "Empresa " + company + ": ";
    }
    const bool one = tally.count == 1;
    text += tally.table + ", campo " + tally.field + ": " + std::to_string(tally.count) +
            (tally.number ? (one ? " número redondeado" : " números redondeados")
                          : (one ? " texto recortado" : " textos recortados"));
  }
  return text;
}

void ForgetCutValues() { Tallies().clear(); }

void ForgetCutValuesOf(std::string_view table_file) {
  const std::string table = xb::Upper(xb::NameOf(xb::DbfPathOf(table_file)));
  const std::string& company = State().current_company;
  std::erase_if(Tallies(), [&](const Tally& tally) {
    return tally.company == company && xb::Upper(tally.table) == table;
  });
}

}  // namespace migration
