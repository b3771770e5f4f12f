// Each user's saved window and list layouts.
#include "users/window_layouts.h"

#include <algorithm>
#include <cmath>

#include "base/process_state.h"
#include "base/table_access.h"
#include "record_fields.h"
#include "xbase/area_guard.h"
#include "table_making.h"
#include "users/start_folder_view.h"
#include "xbase/cdx_orders.h"
#include "xbase/error_layer.h"
#include "xbase/file_services.h"
#include "xbase/registry.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace users {
namespace {

// Saves and restores the position of each window and the column widths and font of its lists, in
// two tables per user. Saving creates or indexes the tables if needed, then writes one record for
// the window and one for each of its lists. Reading goes in steps: ReadWindowLayout finds the
// window and keeps its title in a shared state, and each ReadNextListLayout call then takes the
// next list of that window. Lists must therefore be read in the order in which they were saved,
// before another window is read. Two special windows get their rectangle through slots of their
// own.
constexpr int kListKeyWidth = 66;
constexpr int64_t kWidestStoredColumn = 9999;  // N 4
constexpr int64_t kWidestColumn = 32767;

// The names NCOL1, NCOL2 and so on are built again by WriteList and ReadNextListLayout, so they
// must change together. The longer names are cut to the ten characters a DBF field name allows.
std::vector<xb::DbfFieldSpec> ListLayoutFields() {
  std::vector<xb::DbfFieldSpec> fields{{"CTITWNDLB", 'C', kListKeyWidth}};
  for (size_t n = 1; n <= kLayoutColumns; ++n) {
    fields.push_back({"NCOL" + std::to_string(n), 'N', 4});
  }
  fields.insert(fields.end(), {{"CFACENAME", 'C', 32},
                               {"NWIDTH", 'N', 12, 6},
                               {"NHEIGHT", 'N', 4},
                               {"NESCAPEMEN", 'N', 4},
                               {"NORIENTATI", 'N', 4},
                               {"NWEIGHT", 'N', 4},
                               {"LBOLD", 'L', 1},
                               {"LITALIC", 'L', 1},
                               {"LUNDERLINE", 'L', 1},
                               {"LSTRIKEOUT", 'L', 1},
                               {"NCHARSET", 'N', 4},
                               {"NOUTPRECIS", 'N', 4},
                               {"NCLIPPRECI", 'N', 4},
                               {"NQUALITY", 'N', 4},
                               {"NPITCHFAMI", 'N', 12},
                               {"NCOLOR", 'N', 12}});
  return fields;
}

// The special windows' slots.
struct SpecialSlot {
  // Holds top, left, width and height, whereas the coordinates ReadWindowLayout gives for other
  // windows end in bottom and right.
  std::array<int, 4> rect{};
  // Set once a rectangle has been read, and kept while other windows are read; this_one instead
  // tells about the latest reading only.
  bool known = false;
  bool this_one = false;
};

struct LayoutState {
  LayoutReading reading;
  SpecialSlot entries;
  SpecialSlot chart;
};

// One state serves the whole process, so reading a second window replaces the title and list
// number of the first.
LayoutState& State() {
  static LayoutState state;
  return state;
}

// While it lives, a table that cannot be opened or read (a damaged file) fails the layout's step
// quietly instead of reaching the program's error dialog: a layout is never worth a stop.
class QuietLayoutErrors : public xb::ErrorLayer {
 public:
  QuietLayoutErrors()
      : ErrorLayer([this](xb::Error& error) {
          // An error that allows a substitute value is answered with false, so the failed
          // operation goes on as a plain failure. Other errors are passed to the layer below.
          if (error.can_substitute) return xb::ErrorAnswer::Substitute(xb::Value(false));
          return Below(error);
        }) {}
};

bool BothExist(const TableLayout& windows, const TableLayout& lists) {
  return Exists(windows) && Exists(lists);
}
bool BothIndexed(const TableLayout& windows, const TableLayout& lists) {
  return Indexed(windows) && Indexed(lists);
}

std::string TitleOf(std::string_view text) {
  return std::string(text.substr(0, std::min(text.size(), kLayoutTitleWidth)));
}
// The number takes two places, aligned right: title "Ventas" gives "Ventas 1" for list 1 and
// "Ventas12" for list 12.
std::string ListKey(std::string_view title, int number) {
  return xb::Trim(title) + xb::PadL(std::to_string(number), 2);
}

// Seeks the exact key; appends a locked record when it is missing, else locks the found one.
// False (nothing to write) when neither could be done.
bool ReachRecord(xb::WorkArea& area, const std::string& key, int width) {
  // The two locking calls take no area, so the one to be locked has to be the current one.
  xb::Areas().Select(area.number());
  area.GoTop();
  // Padding to the full field width makes the match exact; otherwise the key "Ventas" could stop
  // at a record titled "Ventas 2".
  if (area.Seek(xb::Value(xb::PadR(key, width)))) return base::LNETRECLOCK();
  return base::LNETRECADD();
}

// The field has four digits: 9999 is stored as it is, while 10000 becomes 0.
int64_t StoredWidth(int64_t width) {
  return width > kWidestColumn || width > kWidestStoredColumn ? 0 : width;
}

void WriteList(xb::WorkArea& area, const std::string& key, const ListLayout& list) {
  // A record that can be neither locked nor added costs only this list its layout; the caller goes
  // on with the next.
  if (!ReachRecord(area, key, kListKeyWidth)) return;
  FieldPut(area, "CTITWNDLB", xb::Value(key));
  // Columns beyond kLayoutColumns are not stored. If the list has fewer columns, the remaining
  // NCOL fields keep what the record already had.
  const size_t columns = std::min(list.widths.size(), kLayoutColumns);
  for (size_t n = 0; n < columns; ++n) {
    FieldPut(area, "NCOL" + std::to_string(n + 1),
             xb::Value(static_cast<double>(StoredWidth(list.widths[n]))));
  }
  const LayoutFont& font = list.font;
  FieldPut(area, "CFACENAME", xb::Value(font.cFaceName));
  // Width and height are stored as negative whatever their sign was: 12 and -12 both give -12.
  FieldPut(area, "NWIDTH", xb::Value(-std::fabs(font.nWidth)));
  FieldPut(area, "NHEIGHT", xb::Value(-std::abs(font.nHeight)));
  FieldPut(area, "NESCAPEMEN", xb::Value(font.nEscapement));
  FieldPut(area, "NORIENTATI", xb::Value(font.nOrientation));
  FieldPut(area, "NWEIGHT", xb::Value(font.nWeight));
  // Bold needs both the flag and a weight above 400, the normal weight: 700 is stored as bold, 400
  // is not.
  FieldPut(area, "LBOLD", xb::Value(font.lBold && font.nWeight > 400));
  FieldPut(area, "LITALIC", xb::Value(font.lItalic));
  FieldPut(area, "LUNDERLINE", xb::Value(font.lUnderline));
  FieldPut(area, "LSTRIKEOUT", xb::Value(font.lStrikeOut));
  FieldPut(area, "NCHARSET", xb::Value(font.nCharSet));
  FieldPut(area, "NOUTPRECIS", xb::Value(font.nOutPrecision));
  FieldPut(area, "NCLIPPRECI", xb::Value(font.nClipPrecision));
  FieldPut(area, "NQUALITY", xb::Value(font.nQuality));
  FieldPut(area, "NPITCHFAMI", xb::Value(font.nPitchFamily));
  // A list without a colour is stored as 0, so on reading it cannot be told from one whose colour
  // is 0.
  FieldPut(area, "NCOLOR", xb::Value(static_cast<double>(list.colour.value_or(0))));
  area.Unlock();
}

int Whole(xb::WorkArea& area, std::string_view field) {
  return static_cast<int>(FieldNumber(area, field));
}

// Reads the record the area stands on, so the caller must have found it first. NWIDTH alone among
// the font's numbers keeps its decimals.
ListFontRecord ReadListFont(xb::WorkArea& area) {
  ListFontRecord record;
  LayoutFont& font = record.font;
  font.cFaceName = xb::AllTrim(FieldText(area, "CFACENAME"));
  font.nWidth = FieldNumber(area, "NWIDTH");
  font.nHeight = Whole(area, "NHEIGHT");
  font.lBold = FieldFlag(area, "LBOLD");
  font.nEscapement = Whole(area, "NESCAPEMEN");
  font.nOrientation = Whole(area, "NORIENTATI");
  font.nWeight = Whole(area, "NWEIGHT");
  font.lItalic = FieldFlag(area, "LITALIC");
  font.lUnderline = FieldFlag(area, "LUNDERLINE");
  font.lStrikeOut = FieldFlag(area, "LSTRIKEOUT");
  font.nCharSet = Whole(area, "NCHARSET");
  font.nOutPrecision = Whole(area, "NOUTPRECIS");
  font.nClipPrecision = Whole(area, "NCLIPPRECI");
  font.nQuality = Whole(area, "NQUALITY");
  font.nPitchFamily = Whole(area, "NPITCHFAMI");
  record.colour = static_cast<uint32_t>(FieldNumber(area, "NCOLOR"));
  return record;
}

// Answers 0 when no rectangle is known, 2 when the window last read was iconic or zoomed and the
// caller asked for that check, and 1 when rect was filled. With 0 and 2 rect is left untouched.
int SlotAnswer(const SpecialSlot& slot, std::array<int, 4>& rect, bool with_state) {
  if (!slot.known) return 0;
  const LayoutReading& reading = State().reading;
  if (with_state && (reading.iconic || reading.zoomed)) return 2;
  rect = slot.rect;
  return 1;
}

}  // namespace

// The user's code is part of the table's name, so user 05 has CnfBrw05 and the matching list table
// CnfLbx05. Without an argument the current user's code is taken.
TableLayout WindowLayoutTable(std::optional<std::string> user) {
  return {"CnfBrw" + user.value_or(base::CCODUSER()),
          {{"CTITULO", 'C', static_cast<int>(kLayoutTitleWidth)},
           {"NTOP", 'N', 4},
           {"NLEFT", 'N', 4},
           {"NBOTTOM", 'N', 4},
           {"NRIGHT", 'N', 4},
           {"LICONIC", 'L', 1},
           {"LZOOMED", 'L', 1},
           {"NLISTBOX", 'N', 2}},
          {{"cTitulo", "CTITULO", ""}}};
}

TableLayout ListLayoutTable(std::optional<std::string> user) {
  return {"CnfLbx" + user.value_or(base::CCODUSER()),
          ListLayoutFields(),
          {{"cTitWndLB", "CTITWNDLB", ""}}};
}

// Creates the pair and then indexes it. The tables have to exist first, because NTXCONFBRW gives
// up if either is missing.
bool CREARBASEDEDATOS() {
  const TableLayout windows = WindowLayoutTable();
  const TableLayout lists = ListLayoutTable();
  if (!CreateTable(windows) || !CreateTable(lists)) return false;
  return NTXCONFBRW();
}

bool NTXCONFBRW() {
  const TableLayout windows = WindowLayoutTable();
  const TableLayout lists = ListLayoutTable();
  if (!BothExist(windows, lists)) return false;
  // The order of these three declarations matters: they are destroyed in reverse, so the view goes
  // first, while errors are still kept quiet.
  xb::AreaGuard keep;
  QuietLayoutErrors quiet;
  StartFolderView view({{windows.name, true}, {lists.name, true}}, true);
  return view.open() && CreateTags(view.area(0), windows) && CreateTags(view.area(1), lists);
}

void DELCONFBRW(const std::string& user) {
  for (const TableLayout& table : {WindowLayoutTable(user), ListLayoutTable(user)}) {
    (void)xb::EraseFile(TableFile(table));
    (void)xb::EraseFile(IndexFile(table));
  }
  // The rectangles kept in memory go too, or the special windows would still get the erased
  // layout.
  State().entries = {};
  State().chart = {};
}

// True means the tables were usable and the window could be saved, not that each record was
// written: one that cannot be locked is passed over.
bool SaveWindowLayout(const WindowLayout& window, const std::vector<ListLayout>& lists) {
  const TableLayout windows = WindowLayoutTable();
  const TableLayout list_table = ListLayoutTable();
  xb::AreaGuard keep;
  QuietLayoutErrors quiet;
  if (!BothExist(windows, list_table)) {
    if (!CREARBASEDEDATOS()) return false;
  } else if (!BothIndexed(windows, list_table)) {
    if (!NTXCONFBRW()) return false;
  }
  StartFolderView view({{windows.name}, {list_table.name}}, true);
  if (!view.open()) return false;
  xb::WorkArea& window_area = view.area(0);
  xb::WorkArea& list_area = view.area(1);
  xb::OrderSetFocus(window_area, 1);
  xb::OrderSetFocus(list_area, 1);
  // An iconic window has no position worth keeping. A negative top is accepted only for a zoomed
  // window: top -8 is saved if zoomed and refused if not. The tables have already been made by
  // this point.
  if (window.iconic || (window.top < 0 && !window.zoomed)) return false;
  const std::string title = TitleOf(window.text);
  if (ReachRecord(window_area, title, static_cast<int>(kLayoutTitleWidth))) {
    FieldPut(window_area, "CTITULO", xb::Value(title));
    FieldPut(window_area, "NTOP", xb::Value(window.top));
    FieldPut(window_area, "NLEFT", xb::Value(window.left));
    // Bottom and right are stored as the last position inside: top 100 and bottom 500 are stored
    // as 100 and 499. ReadWindowLayout adds the 1 back for the special windows' height, 499 - 100
    // + 1 = 400.
    FieldPut(window_area, "NBOTTOM", xb::Value(window.bottom - 1));
    FieldPut(window_area, "NRIGHT", xb::Value(window.right - 1));
    FieldPut(window_area, "LICONIC", xb::Value(window.iconic));
    FieldPut(window_area, "LZOOMED", xb::Value(window.zoomed));
    FieldPut(window_area, "NLISTBOX", xb::Value(static_cast<int>(lists.size())));
    window_area.Unlock();
  }
  // Lists are numbered from 1, in the order given; ReadNextListLayout counts the same way.
  for (size_t n = 0; n < lists.size(); ++n) {
    WriteList(list_area, ListKey(title, static_cast<int>(n + 1)), lists[n]);
  }
  return true;
}

// Returns true when the window has a record, even an iconic or zoomed one, for which coords is
// left untouched. For a special window the rectangle goes to its slot and coords is not changed
// either.
bool ReadWindowLayout(std::string_view title, std::array<int, 4>& coords,
                      const ToClient& to_client) {
  INITSTATICS();
  LayoutState& state = State();
  LayoutReading& reading = state.reading;
  // Cleared before any early return, so that after a failed reading neither special window passes
  // for the last one read.
  state.entries.this_one = false;
  state.chart.this_one = false;
  const TableLayout windows = WindowLayoutTable();
  const TableLayout lists = ListLayoutTable();
  if (!BothExist(windows, lists) || !BothIndexed(windows, lists)) {
    reading.found = false;
    reading.iconic = reading.zoomed = false;
    return false;
  }
  xb::AreaGuard keep;
  QuietLayoutErrors quiet;
  StartFolderView view({{windows.name}}, true);
  xb::WorkArea& area = view.area(0);
  if (!view.open()) {
    reading.found = false;
    reading.iconic = reading.zoomed = false;
    return false;
  }
  xb::OrderSetFocus(area, 1);
  const std::string wanted = TitleOf(title);
  if (wanted.empty() || !area.Seek(xb::Value(wanted))) {
    reading.found = false;
    reading.iconic = reading.zoomed = false;
    // Tables that open but hold no such title also make the slots forget their rectangles; the
    // earlier failures leave them as they were.
    state.entries.known = state.chart.known = false;
    return false;
  }
  reading.found = true;
  xb::Areas().Select(area.number());
  // The record is read whether or not the lock was obtained; only a lock that was obtained is
  // released.
  const bool locked = base::LNETRECLOCK();
  reading.iconic = FieldFlag(area, "LICONIC");
  reading.zoomed = FieldFlag(area, "LZOOMED");
  if (locked) area.Unlock();
  reading.title = wanted;
  // Starts the sequence again, so the next ReadNextListLayout call looks for this window's first
  // list.
  reading.next_list = 1;
  const std::string trimmed = xb::Trim(wanted);
  state.entries.this_one = trimmed == kEntriesWindowTitle;
  state.chart.this_one = trimmed == kChartOfAccountsTitle;
  if (!reading.iconic && !reading.zoomed) {
    int top = Whole(area, "NTOP");
    int left = Whole(area, "NLEFT");
    // The size is taken before to_client moves the corner, so the conversion shifts the window
    // without resizing it: 100 to 499 with the top moved to 80 becomes 80 to 479.
    const int height = Whole(area, "NBOTTOM") - top;
    const int width = Whole(area, "NRIGHT") - left;
    if (to_client) std::tie(top, left) = to_client(top, left);
    SpecialSlot* slot = title == kEntriesWindowTitle     ? &state.entries
                        : title == kChartOfAccountsTitle ? &state.chart
                                                         : nullptr;
    if (slot != nullptr) {
      slot->rect = {top, left, width + 1, height + 1};
      slot->known = true;
    } else {
      coords = {top, left, top + height, left + width};
    }
  }
  return true;
}

// The caller must give widths its size beforehand, as that decides how many columns are read. On
// false neither argument has been changed.
bool ReadNextListLayout(std::vector<int64_t>& widths, ListFontRecord& font) {
  INITSTATICS();
  LayoutReading& reading = State().reading;
  if (!reading.found.value_or(false)) return false;
  const std::string key = ListKey(reading.title, reading.next_list);
  // Counted before the search, so a list without a record uses up its own number and the next list
  // still finds its layout.
  ++reading.next_list;
  const TableLayout lists = ListLayoutTable();
  if (!Exists(lists) || !Indexed(lists)) return false;
  xb::AreaGuard keep;
  QuietLayoutErrors quiet;
  StartFolderView view({{lists.name}}, true);
  if (!view.open()) return false;
  xb::WorkArea& area = view.area(0);
  xb::OrderSetFocus(area, 1);
  if (!area.Seek(xb::Value(xb::PadR(key, kListKeyWidth)))) return false;
  const size_t columns = std::min(widths.size(), kLayoutColumns);
  for (size_t n = 0; n < columns; ++n) {
    widths[n] = static_cast<int64_t>(FieldNumber(area, "NCOL" + std::to_string(n + 1)));
  }
  font = ReadListFont(area);
  return true;
}

// The reference is to the shared state, so what it shows changes with the next reading.
const LayoutReading& CurrentLayoutReading() {
  INITSTATICS();
  return State().reading;
}

// Does its work on the first call and afterwards only when reset is true; other calls leave the
// reading and the slots alone. The state is assigned and not replaced, so references to it stay
// valid.
void INITSTATICS(bool reset) {
  static bool set_up = false;
  if (set_up && !reset) return;
  set_up = true;
  State() = {};
}

// Only this one can answer 2 for an iconic or zoomed window; NCOORPGC passes false and answers 0
// or 1.
int NCOORASIEN(std::array<int, 4>& rect) { return SlotAnswer(State().entries, rect, true); }
int NCOORPGC(std::array<int, 4>& rect) { return SlotAnswer(State().chart, rect, false); }
bool LastReadIsEntriesWindow() { return State().entries.this_one; }
bool LastReadIsChartOfAccounts() { return State().chart.this_one; }

bool IsSpecialLayoutTitle(std::string_view title) {
  const std::string trimmed = xb::Trim(title);
  return trimmed == kEntriesWindowTitle || trimmed == kChartOfAccountsTitle;
}

// DELCONFBRW without a text argument erases the current user's layouts. INITSTATICS is registered
// without its reset, so calling it by name does not clear a state already set up.
void RegisterWindowLayoutFunctions(xb::FunctionRegistry& registry) {
  registry.Add("CREARBASEDEDATOS", &CREARBASEDEDATOS);
  registry.Add("NTXCONFBRW", &NTXCONFBRW);
  registry.Register("DELCONFBRW", [](std::span<const xb::Value> args) {
    DELCONFBRW(!args.empty() && args[0].IsText() ? std::string(args[0].AsText())
                                                 : base::CCODUSER());
    return xb::Value();
  });
  registry.Register("INITSTATICS", [](std::span<const xb::Value>) {
    INITSTATICS();
    return xb::Value();
  });
}

}  // namespace users
