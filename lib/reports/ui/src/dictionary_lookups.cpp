// The dictionary window's small helpers.
#include "reports_ui/dictionary_lookups.h"

#include <string>
#include <vector>

#include "controls/object_inspector.h"
#include "dictionary_form.h"
#include "kit/message_boxes.h"
#include "reports/dictionary_catalogue.h"
#include "window/dialog_items.h"
#include "xbase/area_guard.h"
#include "xbase/conversions.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace reports_ui {
namespace {

constexpr int kLookupDialog = 20119;
constexpr int kLookupList = 101, kLookupHeader = 102;

// The returned function keeps a reference to the dictionary, so it must not be stored beyond the
// dictionary's life.
reports::DictAlias LookupAliases(reports::TDictQZ& dict) {
  return [&dict](int slot) { return dict.Alias(slot); };
}

// The type letter of a datum as the viewer shows it.
std::string DataTypeLetter(const xb::Value& value) {
  if (value.IsArray()) return "A";
  if (value.IsText()) return "C";
  if (value.IsNumber()) return "N";
  if (value.IsLogical()) return "L";
  if (value.IsBlock()) return "B";
  return "U";
}

}  // namespace

// True means the table is missing and the user has already been told, so a caller needs no message
// of its own.
bool TI_LNOEXISTE(reports::TDictQZ& dict, std::string_view table) {
  if (reports::TableDescribed(LookupAliases(dict), table)) return false;
  kit::ShowBox(kit::BoxKind::Alert, "Tabla no existe");
  return true;
}

// A blank tag counts as no problem and returns false, so a relation may go without one. Unlike
// TI_LNOEXISTE this shows no box; the caller has to report it.
bool TI_LNOINDICE(reports::TDictQZ& dict, std::string_view table, std::string_view tag) {
  if (xb::AllTrim(tag).empty()) return false;
  return !reports::TagKeyOf(LookupAliases(dict), table, tag).has_value();
}

// Gives the record number of the chosen row. Nothing comes back when the alias has no area, when
// the dialog is cancelled, or when it is accepted with no row chosen.
std::optional<uint32_t> TI_BROWSE(std::string_view alias, std::string_view title) {
  xb::WorkArea* const found = xb::AreaOf(alias);
  if (found == nullptr) return std::nullopt;
  xb::WorkArea& area = *found;
  // The loop below moves the area's current record, so the position is kept here and restored
  // before the dialog opens.
  const uint32_t kept = area.RecNo();
  std::vector<std::string> lines;
  std::vector<uint32_t> records;
  std::vector<std::string> header;
  for (int pos = 1; pos <= area.FCount(); ++pos) header.push_back(area.FieldName(pos));
  for (area.GoTop(); !area.Eof(); area.Skip()) {
    if (area.Deleted()) continue;
    std::vector<std::string> cells;
    for (int pos = 1; pos <= area.FCount(); ++pos)
      cells.push_back(xb::AllTrim(xb::CValToChar(area.FieldGet(pos))));
    // Each line is paired with its record number, because list positions and record numbers part
    // ways once deleted records are skipped. With record 2 deleted out of four, records holds 1,
    // 3, 4, and choosing position 2 gives record 4.
    lines.push_back(FormLine(cells));
    records.push_back(area.RecNo());
  }
  area.GoTo(kept);
  std::optional<uint32_t> chosen;
  FormSetup form;
  form.resource = kLookupDialog;
  form.caption = " " + std::string(title.empty() ? alias : title);
  // Capturing the locals by reference works because RunDictionaryForm returns after the dialog has
  // ended, while they still exist.
  form.init = [&](HWND h) {
    window::SetDialogItemText(h, kLookupHeader, FormLine(header));
    FormSetItems(h, kLookupList, lines, false);
  };
  form.accept = [&](HWND h) {
    const int row = FormChosen(h, kLookupList, false);
    if (row >= 0 && row < static_cast<int>(records.size())) chosen = records[row];
    return true;
  };
  if (!RunDictionaryForm(form)) return std::nullopt;
  return chosen;
}

void TI_OBJECTINSPECTOR(const reports::TDictQZ& dict) {
  auto open = std::make_shared<xb::Array>();
  // The flags are copied one by one into a new array, so the viewer shows them as they were when
  // it opened.
  for (bool flag : reports::TDictQZ::alOpen) open->push_back(xb::Value(flag));
  const std::vector<std::pair<std::string, xb::Value>> data{
      {"cPath", xb::Value(reports::TDictQZ::cPath)},
      {"cTempPath", xb::Value(reports::TDictQZ::cTempPath)},
      {"cTitle", xb::Value(dict.cTitle)},
      {"nEntorno", xb::Value(dict.nEntorno)},
      {"lAbierto", xb::Value(dict.lAbierto)},
      {"lDebug", xb::Value(reports::TDictQZ::lDebug)},
      {"lShowWindow", xb::Value(reports::TDictQZ::lShowWindow)},
      {"nMnu2Option", xb::Value(dict.nMnu2Option)},
      {"lReload", xb::Value(dict.lReload)},
      {"aDbfs", xb::Value(reports::TDictQZ::aDbfs)},
      {"alOpen", xb::Value(open)}};
  FormSetup form;
  form.resource = kLookupDialog;
  form.caption = " Inspector";
  form.init = [&data](HWND h) {
    window::SetDialogItemText(h, kLookupHeader, FormLine({"Dato", "Tipo", "Valor"}));
    std::vector<std::string> lines;
    for (const auto& [name, value] : data) {
      // A list has no one-line text here, so it appears as "{ ... }" and its contents are seen by
      // picking the row.
      lines.push_back(FormLine({name, DataTypeLetter(value),
                                value.IsArray() ? std::string("{ ... }") : xb::CValToChar(value)}));
    }
    FormSetItems(h, kLookupList, lines, false);
  };
  // Picking a datum shows it: a list one level down in the object viewer, any other value in a
  // box; the list stays open.
  form.accept = [&data](HWND h) {
    const int row = FormChosen(h, kLookupList, false);
    if (row < 0 || row >= static_cast<int>(data.size())) return false;
    const xb::Value& value = data[static_cast<size_t>(row)].second;
    if (value.IsArray()) {
      controls::OINSPECT(value);
    } else {
      kit::ShowBox(kit::BoxKind::Info, xb::CValToChar(value), data[static_cast<size_t>(row)].first);
    }
    return false;
  };
  RunDictionaryForm(form);
}

}  // namespace reports_ui
