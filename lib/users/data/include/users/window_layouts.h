// Each user's saved window and list layouts in the start folder: the window table
// CnfBrw<user> (one record per window title, tag "cTitulo") and the list table CnfLbx<user> (one
// record per list of a window, keyed by the trimmed title and the list's number in 2 characters,
// tag "cTitWndLB"), with the process-wide reading state that hands a window's saved position and
// then its lists, in order, to the windows being built. Every read and save runs in a silent view:
// a layout that cannot be read leaves the caller's values, one that cannot be saved is skipped.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "users/user_tables.h"
#include "xbase/registry_fwd.h"

namespace users {

inline constexpr size_t kLayoutTitleWidth = 64;
inline constexpr size_t kLayoutColumns = 50;
// The two windows of the accounting product whose saved rectangles are kept apart.
inline constexpr std::string_view kEntriesWindowTitle = "Gestión de asientos";
inline constexpr std::string_view kChartOfAccountsTitle = "PLAN GENERAL CONTABLE";

// The user's (the current user, CCODUSER, when none is given) window and list tables.
TableLayout WindowLayoutTable(std::optional<std::string> user = {});
TableLayout ListLayoutTable(std::optional<std::string> user = {});

// CREARBASEDEDATOS: creates both tables of the current user empty (a leftover index erased
// first) and gives them their tags; true when both were made.
bool CREARBASEDEDATOS();
// NTXCONFBRW: when both tables of the current user exist, opens them exclusively in a silent view
// and creates their tags; false when either is missing or cannot be opened or indexed.
bool NTXCONFBRW();
// DELCONFBRW: erases both tables of the user and their index files and forgets the two special
// windows' saved rectangles.
void DELCONFBRW(const std::string& user);

// A list's font as saved: the values of a Windows logical font.
struct LayoutFont {
  std::string cFaceName;
  double nWidth = 0;
  int nHeight = 0;
  bool lBold = false;
  int nEscapement = 0;
  int nOrientation = 0;
  int nWeight = 0;
  bool lItalic = false;
  bool lUnderline = false;
  bool lStrikeOut = false;
  int nCharSet = 0;
  int nOutPrecision = 0;
  int nClipPrecision = 0;
  int nQuality = 0;
  int nPitchFamily = 0;
  friend bool operator==(const LayoutFont&, const LayoutFont&) = default;
};

// One list of a window: its column widths in column order, its font and text colour (none: 0).
struct ListLayout {
  std::vector<int64_t> widths;
  LayoutFont font;
  std::optional<uint32_t> colour;
};

// A window as saved: its text (the first 64 characters are its title), its rectangle and state.
struct WindowLayout {
  std::string text;
  int top = 0, left = 0, bottom = 0, right = 0;
  bool iconic = false;
  bool zoomed = false;
};

// The data half of CONFBROWSE: creates missing tables (or rebuilds missing indexes) and writes
// the window's record and one record per list (key: trimmed title + number in 2 characters;
// widths above 32767, or too wide for the field, as 0; at most 50; width and height negative;
// bold only with a weight above 400). Nothing is written for a minimised window (flagged so, or
// with its top negative and not maximised: a maximised window's frame may stand above the
// screen), so it keeps its previous layout. A record that cannot be appended or locked is skipped,
// the others written. The selected work area is selected again. False when nothing could be saved.
bool SaveWindowLayout(const WindowLayout& window, const std::vector<ListLayout>& lists);

// The top-left corner of a saved window converted to the parent's client coordinates.
using ToClient = std::function<std::pair<int, int>(int top, int left)>;

// LEERCONFBROWSE mode 1: reads the window record of `title` (a stored title that begins with it
// counts) and prepares the reading of its lists. A window saved neither minimised nor maximised
// gives `coords` {top, left, bottom, right} (converted by `to_client` when given), or, for one of
// the two special titles, fills that window's slot instead and leaves `coords` alone. Missing
// tables or indexes, a view that does not open or a title not found leave `coords` as given.
// True when the record was found.
bool ReadWindowLayout(std::string_view title, std::array<int, 4>& coords,
                      const ToClient& to_client = {});

// The 16 values of a saved list font, in the order of the font record.
struct ListFontRecord {
  LayoutFont font;
  uint32_t colour = 0;
};

// LEERCONFBROWSE mode 2: the next list of the last window read. Nothing when no window was read
// or it was not found; otherwise the list number grows by one and, when the list's record is
// found, `widths` receives the saved widths (as many as it holds, at most 50) and `font` the
// saved font and colour. True when the record was found.
bool ReadNextListLayout(std::vector<int64_t>& widths, ListFontRecord& font);

// The reading state.
struct LayoutReading {
  std::optional<bool> found;  // empty before any window was read
  bool iconic = false;
  bool zoomed = false;
  std::string title;  // the last window read
  int next_list = 1;
};
const LayoutReading& CurrentLayoutReading();
// INITSTATICS: sets up the reading state once per process; `reset` sets it up again (tests).
void INITSTATICS(bool reset = false);

// NCOORASIEN / NCOORPGC: 0 when that window's slot holds no saved rectangle; 2 (NCOORASIEN
// only) when the last window read was saved minimised or maximised; else 1 and `rect` receives
// {top, left, width + 1, height + 1}.
int NCOORASIEN(std::array<int, 4>& rect);
int NCOORPGC(std::array<int, 4>& rect);
// Whether the last window read was that special window.
bool LastReadIsEntriesWindow();
bool LastReadIsChartOfAccounts();
// Whether the title names one of the two special windows (the trimmed title, compared exactly).
bool IsSpecialLayoutTitle(std::string_view title);

// Registers CREARBASEDEDATOS, NTXCONFBRW, DELCONFBRW and INITSTATICS.
void RegisterWindowLayoutFunctions(xb::FunctionRegistry& registry);

}  // namespace users
