/*
 * Opens the program's HTML Help file at its index, its search pane or a given topic, with HTMLHELP
 * as the single way into hhctrl.ocx. A numeric topic is translated to a page through a table that
 * SETAHELPTOPICS must have set beforehand; a text topic names its page directly. That table and
 * the time of the last topic request live in one shared state, which ResetHelp clears.
 * MAKELISTHELP is a helper for building the table: it turns a DBF of topics into source text on
 * the clipboard.
 */
#include "base/help_service.h"

#include "base/table_access.h"
#include "kit/clipboard.h"
#include "kit/common_dialogs.h"
#include "kit/dll_function.h"
#include "kit/help_file.h"
#include "kit/message_boxes.h"
#include "xbase/area_guard.h"
#include "xbase/clock.h"
#include "xbase/file_services.h"
#include "xbase/number_functions.h"
#include "xbase/registry.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"
#include "xbase/file_path.h"

namespace base {
namespace {

constexpr uint32_t kDisplayTopic = 0;   // HH_DISPLAY_TOPIC
constexpr uint32_t kDisplayIndex = 2;   // HH_DISPLAY_INDEX
constexpr uint32_t kDisplaySearch = 3;  // HH_DISPLAY_SEARCH

// The full-text query record of the search pane (HH_FTS_QUERY).
struct FullTextQuery {
  // HTML Help receives this record by address, so the order and types of the fields must stay as
  // they are, and the size must be filled in.
  int cbStruct = sizeof(FullTextQuery);
  BOOL fUniCodeStrings = FALSE;
  const char* pszSearchQuery = nullptr;
  LONG iProximity = -1;
  BOOL fStemmedSearch = FALSE;
  BOOL fTitleOnly = FALSE;
  BOOL fExecute = FALSE;
  const char* pszWindow = nullptr;
};

struct HelpState {
  xb::Array topics;
  double last_request = 0;  // seconds since midnight
};

// Built on first use and shared by all callers, without locking.
HelpState& State() {
  static HelpState state;
  return state;
}

std::string TopicText(const xb::Value& topic) {
  // Str pads a number with blanks on the left, so it is trimmed: 12 becomes "12", which can then
  // match a text key.
  if (topic.IsNumber()) return xb::AllTrim(xb::Str(topic.AsNumber()));
  return xb::AllTrim(topic.TextOr());
}

}  // namespace

// The result is nullopt when the control could not be called, and a null window when it was called
// but opened none.
std::optional<HWND> HTMLHELP(HWND window, const std::string& file, uint32_t command, void* data) {
  const kit::DllFunction<HWND(HWND, std::string, uint32_t, void*)> html_help("hhctrl.ocx",
                                                                             "HtmlHelpA");
  return html_help(window, file, command, data);
}

std::string HelpFileFullName() {
  return xb::WithTrailingSeparator(xb::CurrentFolder()) + kit::HelpFile();
}

void HELPINDEX() { HTMLHELP(GetActiveWindow(), HelpFileFullName(), kDisplayIndex, nullptr); }

void WINHELP(const std::string& file) { HTMLHELP(GetActiveWindow(), file, kDisplayIndex, nullptr); }

void HELPSEARCH(const std::string& text) {
  FullTextQuery query;
  // The record only points into the caller's text; both stay alive until the call returns.
  query.pszSearchQuery = text.c_str();
  HTMLHELP(nullptr, HelpFileFullName(), kDisplaySearch, &query);
}

// Without an argument the topic comes from kit::HelpTopic. An empty page, including a number not
// found in the table, opens the index instead. A missing help file gives an alert.
void HELPTOPIC(std::optional<xb::Value> topic) {
  const xb::Value asked = topic ? *topic : xb::Value(kit::HelpTopic());
  std::string page;
  std::string bookmark;
  if (asked.IsNumber()) {
    page = GETURLFROMTOPIC(asked);
  } else {
    page = std::string(asked.TextOr());
    const size_t hash = page.find('#');
    // "ventas#iva" is split into page "ventas" and bookmark "iva". A numeric topic has no
    // bookmark.
    if (hash != std::string::npos) {
      bookmark = page.substr(hash + 1);
      page.resize(hash);
    }
  }
  const double now = xb::Seconds();
  const double previous = State().last_request;
  // Stored before any check, so each request restarts the one-second wait, even one that shows
  // nothing. After a request at 100.0, those at 100.8 and 101.5 are both dropped, the second
  // because it is only 0.7 after the one before.
  State().last_request = now;
  if (xb::AllTrim(page).empty()) {
    HELPINDEX();
    return;
  }
  if (kit::HelpFile().empty()) {
    kit::ShowBox(kit::BoxKind::Alert, "No se definió el fichero de ayuda");
    return;
  }
  const std::string file = HelpFileFullName();
  if (!xb::FileExists(file)) {
    kit::ShowBox(kit::BoxKind::Alert, "No se encuentra " + file);
    return;
  }
  // A second request within the second (a double press) shows nothing more; a clock that went
  // back past midnight counts as time passed.
  if (previous != 0 && now >= previous && now - previous <= 1) return;
  // The page is looked up in the html folder inside the compiled file: "ventas" becomes
  // "::\html\ventas.htm" after the file's name.
  HTMLHELP(GetActiveWindow(), file + "::\\html\\" + page + ".htm", kDisplayTopic,
           const_cast<char*>(bookmark.c_str()));
}

void HELPPOPUP() {}

int SETAHELPTOPICS(const xb::Array& topics) {
  // Replaces the former table instead of adding to it.
  State().topics = topics;
  return 0;
}

// Returns the page of the first row whose key equals the topic. The topic is trimmed but the key
// is not, and case matters. Entries that are not arrays, or have fewer than two elements, are
// skipped.
std::string GETURLFROMTOPIC(const xb::Value& topic) {
  const std::string wanted = TopicText(topic);
  for (const xb::Value& entry : State().topics) {
    if (!entry.IsArray() || entry.AsArray()->size() < 2) continue;
    const xb::Array& row = *entry.AsArray();
    if (std::string(row[0].TextOr()) == wanted) return std::string(row[1].TextOr());
  }
  return "";
}

void ResetHelp() { State() = HelpState{}; }

void MAKELISTHELP() {
  const std::optional<std::string> file =
      kit::AskFile({.cFilter = "topics.dbf", .cTitle = "topics.dbf"});
  if (!file || file->empty()) {
    kit::ShowBox(kit::BoxKind::Info, "Proceso cancelado");
    return;
  }
  std::string routine = "aTopics := {}\r\n";
  {
    xb::AreaGuard keep;
    // When the table cannot be opened, the function ends with the clipboard untouched.
    if (!LNETUSE(*file, {.alias = "TOPICS"})) return;
    xb::WorkArea& area = xb::Areas().Current();
    const int topic = area.FieldPos("TOPIC"), page = area.FieldPos("PAGINA"),
              mark = area.FieldPos("MARCADOR");
    for (area.GoTop(); !area.Eof(); area.Skip()) {
      auto text = [&](int pos) {
        // FieldPos gives 0 for a field the table lacks; its column then becomes an empty text in
        // every row.
        return pos == 0 ? std::string() : xb::AllTrim(area.FieldGet(pos).TextOr());
      };
      // A record 12, ventas, iva becomes the line AAdd( aTopics, { "12", "ventas", "iva" } ).
      // GETURLFROMTOPIC reads only the first two elements of such a row.
      routine += "AAdd( aTopics, { \"" + text(topic) + "\", \"" + text(page) + "\", \"" +
                 text(mark) + "\" } )\r\n";
    }
    area.Close();
  }
  routine += "SetAHelpTopics( aTopics )\r\n";
  kit::ClipboardSetText(routine);
  kit::ShowBox(kit::BoxKind::Info, "Operación terminada");
}

void RegisterHelpServiceFunctions(xb::FunctionRegistry& registry) {
  registry.Register("HELPINDEX", [](std::span<const xb::Value>) -> xb::Value {
    HELPINDEX();
    return {};
  });
  registry.Register("HELPTOPIC", [](std::span<const xb::Value> args) -> xb::Value {
    if (args.empty() || args[0].IsNil()) {
      HELPTOPIC();
    } else {
      HELPTOPIC(args[0]);
    }
    return {};
  });
  registry.Register("HELPSEARCH", [](std::span<const xb::Value> args) -> xb::Value {
    HELPSEARCH(args.empty() ? "" : std::string(args[0].TextOr()));
    return {};
  });
  registry.Register("HELPPOPUP", [](std::span<const xb::Value>) -> xb::Value { return {}; });
  registry.Register("SETAHELPTOPICS", [](std::span<const xb::Value> args) -> xb::Value {
    // An argument that is missing or not an array empties the table.
    return SETAHELPTOPICS(!args.empty() && args[0].IsArray() ? *args[0].AsArray() : xb::Array{});
  });
  registry.Register("GETURLFROMTOPIC", [](std::span<const xb::Value> args) -> xb::Value {
    return GETURLFROMTOPIC(args.empty() ? xb::Value() : args[0]);
  });
}

}  // namespace base
