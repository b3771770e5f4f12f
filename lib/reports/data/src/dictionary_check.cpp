// The structure check of the described tables against their files, and its log file.
#include <algorithm>
#include <string>
#include <vector>

#include "dict_rows.h"
#include "reports/dictionary_maintenance.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
#include "xbase/collation.h"
#include "xbase/file_services.h"
#include "xbase/number_functions.h"
#include "xbase/text_functions.h"
#include "xbase/file_path.h"

namespace reports {
namespace {

// Compares every table described in the dictionary with the file it stands for and returns the
// findings as lines of text. The tables are listed first; then, for each one, its field and tag
// rows are gathered, sorted by ORDEN, and compared by position with the file, which is opened for
// the time of the comparison. All steps append to one list of lines, and an optional callback
// receives those lines in two batches per table, before and after the file is read. The same list
// can then be written out as a log file.
constexpr std::string_view kCheckAlias = "DICTCHECK";
constexpr std::string_view kIndent3 = "   ";
constexpr std::string_view kIndent6 = "      ";

struct CheckedField {
  std::string name, type;
  int length = 0, decimals = 0;
};
struct CheckedTag {
  std::string name, key;
};

template <class Row>
std::vector<Row> RowsOfTableInOrder(xb::WorkArea& area, const std::string& table,
                                    Row (*read)(xb::WorkArea&)) {
  // The ORDEN value travels beside each row because the row types themselves do not hold it and
  // the sort below needs it.
  std::vector<std::pair<int, Row>> rows;
  ForEachDictRow(area, [&](xb::WorkArea& row) {
    if (DictName(row, "TABLA") == table) rows.emplace_back(FieldInt(row, "ORDEN"), read(row));
    return true;
  });
  // A stable sort keeps rows that share an ORDEN in the sequence in which they were read, so the
  // result does not vary between runs.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Row> out;
  for (auto& [order, row] : rows) out.push_back(std::move(row));
  return out;
}

CheckedField ReadCheckedField(xb::WorkArea& row) {
  return {xb::AllTrim(FieldText(row, "CAMPO")), xb::AllTrim(FieldText(row, "TIPO")),
          FieldInt(row, "LONGITUD"), FieldInt(row, "DECIMAL")};
}

CheckedTag ReadCheckedTag(xb::WorkArea& row) {
  return {xb::AllTrim(FieldText(row, "TAG")), xb::AllTrim(FieldText(row, "EXPRESION"))};
}

// Case and surrounding blanks do not count as a difference: " codigo " agrees with "CODIGO".
bool SameCheckText(const std::string& a, const std::string& b) {
  return xb::Upper(xb::AllTrim(a)) == xb::Upper(xb::AllTrim(b));
}

// Compares the open file (current area) with the dictionary's rows; answers whether they agree.
bool CompareWithFile(xb::WorkArea& file, const std::vector<CheckedField>& fields,
                     const std::vector<CheckedTag>& tags, std::vector<std::string>& out) {
  bool same = true;
  const std::string from_to = std::string(kIndent6) + "Fichero -> Diccionario";
  // The counts must agree before the fields are paired, because the loop below uses the file's
  // count to index the dictionary's list. With 6 fields in the file and 5 described, one line is
  // reported and no field is compared, but the tags still are.
  if (file.FCount() != static_cast<int>(fields.size())) {
    out.push_back(std::string(kIndent3) + "Nº de campos no coincide");
    same = false;
  } else {
    // Field positions in the area start at 1 and the vector at 0, so position 1 is compared with
    // fields[0].
    for (int pos = 1; pos <= file.FCount(); ++pos) {
      const CheckedField have{file.FieldName(pos), std::string(1, file.FieldType(pos)),
                              file.FieldLen(pos), file.FieldDec(pos)};
      const CheckedField& want = fields[pos - 1];
      if (SameCheckText(have.name, want.name) && SameCheckText(have.type, want.type) &&
          have.length == want.length && have.decimals == want.decimals)
        continue;
      same = false;
      out.push_back(std::string(kIndent3) + "Campo no coindice " + have.name);
      out.push_back(from_to);
      out.push_back(std::string(kIndent6) + "Nombre : " + have.name + " -> " + want.name);
      out.push_back(std::string(kIndent6) + "Tipo : " + have.type + " -> " + want.type);
      out.push_back(std::string(kIndent6) + "Longitud : " + xb::Str(have.length, 10) + " -> " +
                    xb::Str(want.length, 10));
      out.push_back(std::string(kIndent6) + "Decimal : " + xb::Str(have.decimals, 10) + " -> " +
                    xb::Str(want.decimals, 10));
    }
  }
  const std::vector<xb::OrderInfo> file_tags = xb::OrderList(file);
  // Unequal counts end the comparison here, since the loop below reads file_tags with the indexes
  // of tags.
  if (file_tags.size() != tags.size()) {
    out.push_back(std::string(kIndent3) + "Nº de indices no coincide");
    return false;
  }
  // Tags are paired by position, so the same tags in a different sequence are reported as
  // differences.
  for (size_t i = 0; i < tags.size(); ++i) {
    const xb::OrderInfo& have = file_tags[i];
    if (SameCheckText(have.name, tags[i].name) && SameCheckText(have.key, tags[i].key)) continue;
    same = false;
    out.push_back(std::string(kIndent3) + "Indice no coindice " + have.name);
    out.push_back(from_to);
    out.push_back(std::string(kIndent6) + "Tag : " + have.name + " -> " + tags[i].name);
    out.push_back(std::string(kIndent6) + "Clave : " + have.key + " -> " + tags[i].key);
  }
  return same;
}

}  // namespace

std::vector<std::string> CheckDescribedStructures(
    const DictAlias& alias, std::string_view company_folder,
    const std::function<void(const std::string&)>& line) {
  std::vector<std::string> out;
  xb::WorkArea* tablas = AreaOf(alias(kVTablas));
  xb::WorkArea* campos = AreaOf(alias(kVCampos));
  xb::WorkArea* indices = AreaOf(alias(kVIndices));
  if (tablas == nullptr || campos == nullptr || indices == nullptr) return out;
  // Counts the lines already handed to the callback. Each flush continues from there, so a line is
  // sent once; without a callback the lines are only collected for the return value.
  size_t shown = 0;
  const auto flush = [&] {
    for (; line && shown < out.size(); ++shown) line(out[shown]);
  };
  struct Described {
    std::string name, file;
  };
  // Names and paths are copied out first, so the walk over the tables is finished before the field
  // and tag rows are read and files are opened.
  std::vector<Described> described;
  ForEachDictRow(*tablas, [&](xb::WorkArea& row) {
    described.push_back(
        {xb::AllTrim(FieldText(row, "TABLA")), DescribedTableFile(row, company_folder)});
    return true;
  });
  for (const Described& table : described) {
    out.push_back("Comprobando tabla : " + table.name);
    flush();
    const std::string name = DictName(table.name);
    const std::vector<CheckedField> fields = RowsOfTableInOrder(*campos, name, &ReadCheckedField);
    const std::vector<CheckedTag> tags = RowsOfTableInOrder(*indices, name, &ReadCheckedTag);
    // Starts as false so that a file that cannot be opened ends in "Comprobación NO OK", with no
    // detail lines before it.
    bool same = false;
    {
      xb::AreaGuard selected;
      if (OpenOutsideTable(table.file, kCheckAlias)) {
        xb::WorkArea& file = xb::Areas().Current();
        same = CompareWithFile(file, fields, tags, out);
        // Every file is opened under the same alias, so this one must be closed before the next
        // table's turn.
        file.Close();
      }
    }
    out.push_back(same ? "Comprobación OK" : "Comprobación NO OK");
    flush();
  }
  return out;
}

std::string CheckLogText(const std::vector<std::string>& lines) {
  std::string text;
  // Each line, the last one included, ends in CR LF; an empty list gives an empty text.
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

bool WriteCheckLog(const std::vector<std::string>& lines, std::string_view folder) {
  // With an empty folder the path is the bare file name, without a leading separator.
  const std::string path = (folder.empty() ? std::string() : xb::WithTrailingSeparator(folder)) +
                           std::string(kCheckLogName);
  return xb::WriteWholeFile(path, CheckLogText(lines)).ok();
}

}  // namespace reports
