// The dictionary window's small helpers.
#include "reports_ui/dictionary_lookups.h"

#include <string>
#include <vector>

#include "controls/object_inspector.h"
#include "dictionary_form.h"
#include "kit/message_boxes.h"
#include "reports/dictionary_catalogue.h"
#include "xbase/conversions.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace reports_ui {
namespace {

constexpr int kLookupDialog = 20119;
constexpr int kLookupList = 101, kLookupHeader = 102;

reports::DictAlias LookupAliases(reports::TDictQZ& dict) {
  return [&dict](int slot) { return dict.Alias(slot); };
}

xb::Value InspectorPair(const char* name, const xb::Value& value) {
  return xb::Value::ArrayOf({xb::Value(name), value});
}

}  // namespace

bool TI_LNOEXISTE(reports::TDictQZ& dict, std::string_view table) {
  if (reports::TableDescribed(LookupAliases(dict), table)) return false;
  kit::ShowBox(kit::BoxKind::Alert, "Tabla no existe");
  return true;
}

bool TI_LNOINDICE(reports::TDictQZ& dict, std::string_view table, std::string_view tag) {
  if (xb::AllTrim(tag).empty()) return false;
  return !reports::TagKeyOf(LookupAliases(dict), table, tag).has_value();
}

std::optional<uint32_t> TI_BROWSE(std::string_view alias, std::string_view title) {
  const int number = xb::Areas().AreaOfAlias(alias);
  if (number == 0) return std::nullopt;
  xb::WorkArea& area = xb::Areas().Area(number);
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
    lines.push_back(FormLine(cells));
    records.push_back(area.RecNo());
  }
  area.GoTo(kept);
  std::optional<uint32_t> chosen;
  FormSpec spec;
  spec.resource = kLookupDialog;
  spec.caption = " " + std::string(title.empty() ? alias : title);
  spec.init = [&](HWND h) {
    FormSetText(h, kLookupHeader, FormLine(header));
    FormSetItems(h, kLookupList, lines, false);
  };
  spec.accept = [&](HWND h) {
    const int row = FormChosen(h, kLookupList, false);
    if (row >= 0 && row < static_cast<int>(records.size())) chosen = records[row];
    return true;
  };
  if (!RunDictionaryForm(spec)) return std::nullopt;
  return chosen;
}

void TI_OBJECTINSPECTOR(const reports::TDictQZ& dict) {
  auto data = std::make_shared<xb::Array>();
  data->push_back(InspectorPair("cPath", xb::Value(reports::TDictQZ::cPath)));
  data->push_back(InspectorPair("cTempPath", xb::Value(reports::TDictQZ::cTempPath)));
  data->push_back(InspectorPair("cTitle", xb::Value(dict.cTitle)));
  data->push_back(InspectorPair("nEntorno", xb::Value(dict.nEntorno)));
  data->push_back(InspectorPair("lAbierto", xb::Value(dict.lAbierto)));
  data->push_back(InspectorPair("lDebug", xb::Value(reports::TDictQZ::lDebug)));
  data->push_back(InspectorPair("lShowWindow", xb::Value(reports::TDictQZ::lShowWindow)));
  data->push_back(InspectorPair("nMnu2Option", xb::Value(dict.nMnu2Option)));
  data->push_back(InspectorPair("lReload", xb::Value(dict.lReload)));
  data->push_back(InspectorPair("aDbfs", xb::Value(reports::TDictQZ::aDbfs)));
  auto open = std::make_shared<xb::Array>();
  for (bool flag : reports::TDictQZ::alOpen) open->push_back(xb::Value(flag));
  data->push_back(InspectorPair("alOpen", xb::Value(open)));
  controls::OINSPECT(xb::Value(data));
}

}  // namespace reports_ui
