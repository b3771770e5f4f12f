// The view state: pending entries, open views, their tables, aliases and temporary tables.
#include "base/views.h"

#include <algorithm>
#include <utility>

#include "base/data_paths.h"
#include "base/error_policy.h"
#include "base/process_state.h"
#include "base/program_hooks.h"
#include "base/table_access.h"
#include "kit/message_boxes.h"
#include "process/wait_cursor.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
#include "xbase/collation.h"
#include "xbase/dbf_table.h"
#include "xbase/file_services.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"
#include "xbase/file_path.h"

namespace base {
namespace {

// Opens tables in groups called views and undoes each group as a whole. VIEWBEGIN empties the
// queue, VIEWADD and VIEWADDTEMP append entries with numbered aliases, and NOPENVIEW takes a view
// number and has LVIEWEND open the entries in order. RESTOREVIEW later closes the tables of that
// view, puts borrowed ones back on their record and frees the numbers for reuse. All of them share
// one ViewState, so a queue must be opened before the next one is begun.
struct PendingEntry {
  bool temporary = false;
  std::string file;  // folder + name, no extension
  std::string alias;
  // Only whether this list is empty matters when the table is opened: it decides if an order is
  // selected and a second file counted.
  std::vector<std::string> indexes;
  bool exclusive = false;
  int alias_number = 0;
  // One-based position in the same queue; that entry's table has to be open before this one is
  // created.
  int source = 0;  // temporary: the entry whose structure it copies (1 = first)
  bool keep = false;
  std::vector<std::string> keys;
};

// A table that a view opened itself and therefore has to close. The files count, 1 or 2, is what
// RESTOREVIEW takes off the open-file total again.
struct OpenTable {
  int view;
  std::string alias;
  std::string file;
  int files;
  int alias_number;
  std::string alias_name;  // the name the alias number belongs to, upper case
};

// A table lent by another view. It is not closed with the borrowing view; its record and order at
// the time of lending are put back instead.
struct Borrowed {
  int view;
  std::string alias;
  uint32_t recno;
  int order;
};

// A temporary table whose files are erased on closing. Entries marked keep are not listed, which
// is how their files survive.
struct TempTable {
  std::string file;  // without extension
  std::string alias;
};

// The bookkeeping behind all view functions. A view number that has been handed out is in either
// free_views or used_views, not in both.
struct ViewState {
  std::vector<PendingEntry> pending;
  // Set by VIEWBEGIN and cleared by a failed open; while it is false LVIEWEND opens nothing.
  bool ok = false;
  int current_view = 0;
  std::vector<std::pair<std::string, int>> counters;       // upper name, last number
  // Numbers given back by closed tables, used up before the counter of that name is raised.
  std::vector<std::pair<int, std::string>> freed_aliases;  // number, upper name
  std::vector<OpenTable> open;
  // The caller's alias elements as they were before opening, each under its view number, in array
  // order.
  std::vector<std::pair<int, xb::Value>> saved_aliases;
  std::vector<Borrowed> borrowed;
  std::vector<TempTable> temporary;
  std::vector<int> free_views;
  std::vector<int> used_views;
  int open_files = 0;
  bool show_messages = false;
};

ViewState& Views() {
  static ViewState state;
  return state;
}

bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// The colon counts as a separator too, so "C:CLI" gives "CLI" just as "..\EMP\CLI" does.
std::string NameOf(std::string_view file) {
  const size_t slash = file.find_last_of("\\/:");
  return std::string(slash == std::string_view::npos ? file : file.substr(slash + 1));
}

// The message of a failed open or create of a view's table, by the open-error code.
void ShowViewFailure(int code, const std::string& file, bool create) {
  const std::string folder = FolderOf(file);
  switch (code) {
    case 2:
      if (create) return;
      kit::ShowBox(kit::BoxKind::Stop,
                   "No se ha encontrado el fichero que se intentaba abrir :" +
                       CapitalisedName(NameOf(file)) + ".dbf\n\rCompruebe que este fichero " +
                       "exista en el directorio :" + folder,
                   "Atención");
      return;
    case 3:
      kit::ShowBox(kit::BoxKind::Stop,
                   "El directorio :" + folder + " no existe o no es accesible.\n\r" +
                       (create ? "Compruebe los directorios de la aplicación"
                               : "Compruebe los directorios de la Aplicación"),
                   "Atención");
      return;
    case 4:
      if (create) return;
      kit::ShowBox(kit::BoxKind::Stop,
                   "Ha superado el máximo número de ficheros abiertos.\n\rDebe cerrar algún "
                   "proceso activo\n\r o reconfigurar el parámetro FILES del CONFIG.SYS",
                   "Atención");
      return;
    case 5:
    case 32:
      kit::ShowBox(kit::BoxKind::Info,
                   "Error en la apertura de ficheros.\n\rRevise los procesos abiertos",
                   "Acceso denegado");
      return;
    default:
      return;
  }
}

void EraseTableFiles(const std::string& file) {
  for (const char* ext : {".Dbf", ".Ntx", ".Mdx", ".Cdx", ".Fpt"}) (void)xb::EraseFile(file + ext);
}

// A free name for a temporary table: file + "QZ" + n, leftovers of a crashed run erased, names
// another process still holds skipped.
std::string FreeTemporaryName(const std::string& file) {
  for (int n = 0;; ++n) {
    const std::string candidate = file + "QZ" + std::to_string(n);
    // The erase is tried before the existence test: a leftover disappears and its name is taken,
    // while a file that cannot be erased still exists and moves the search on to the next number.
    if (xb::EraseFile(candidate + ".dbf").ok()) (void)xb::EraseFile(candidate + ".Cdx");
    if (!xb::FileExists(candidate + ".dbf")) return candidate;
  }
}

// Opens a table entry in a free work area; false (after its message) when it failed.
bool OpenTableEntry(const PendingEntry& entry, int& files) {
  ViewState& views = Views();
  // The open must both return true and leave no network error; either sign alone counts as
  // failure.
  const bool opened = _DBUSEAREA(true, entry.file, entry.alias, !entry.exclusive) && !xb::NetErr();
  if (!opened) {
    // A failed open can still have left a work area under this alias, so it is closed before
    // returning.
    if (xb::WorkArea* area = xb::AreaOf(entry.alias)) area->Close();
    if (views.show_messages) ShowViewFailure(NERRORCODE(), entry.file, false);
    // Reset after the message has read it, so that this code is not taken for the result of a
    // later open.
    NERRORCODE(0);
    return false;
  }
  files = 1;
  // The structural index opened with the table: its first order (one more file).
  if (!entry.indexes.empty()) {
    files += 1;
    xb::OrderSetFocus(xb::Areas().Current(), 1);
  }
  xb::Areas().Current().GoTop();
  return true;
}

// Creates and opens a temporary entry; false (after its message) when it failed.
bool CreateTemporaryEntry(PendingEntry& entry, size_t position, int& files) {
  ViewState& views = Views();
  const size_t source = static_cast<size_t>(entry.source);
  // Position 1 means pending[0]. Zero, a position past the queue or a source without an open area
  // gives a null pointer, and the entry fails.
  xb::WorkArea* source_area = source >= 1 && source <= views.pending.size()
                                  ? xb::AreaOf(views.pending[source - 1].alias)
                                  : nullptr;
  if (source_area == nullptr) return false;
  // The queued path becomes the real one here, for example "CLI7" becomes "CLI7QZ0"; LVIEWEND
  // records this changed name.
  entry.file = FreeTemporaryName(entry.file);
  const auto structure = source_area->Struct();
  if (!xb::DbfTable::Create(entry.file + ".dbf", structure) ||
      !_DBUSEAREA(true, entry.file, entry.alias, false) || xb::NetErr()) {
    if (xb::WorkArea* area = xb::AreaOf(entry.alias)) area->Close();
    if (views.show_messages) ShowViewFailure(NERRORCODE(), entry.file, true);
    NERRORCODE(0);
    return false;
  }
  xb::WorkArea& area = xb::Areas().Current();
  for (size_t k = 0; k < entry.keys.size(); ++k) {
    // Both numbers count from one: the second key of the third queued entry gets the tag "Tag32".
    const std::string tag = "Tag" + std::to_string(position + 1) + std::to_string(k + 1);
    if (!xb::OrderCreate(area, tag, entry.keys[k], {.for_text = ".NOT. DELETED()"})) {
      area.Close();
      // At this point the table is in neither the open nor the temporary list, so RESTOREVIEW
      // would not find it; it has to be closed and erased here.
      EraseTableFiles(entry.file);
      return false;
    }
  }
  if (!entry.keys.empty()) xb::OrderSetFocus(area, 1);
  files = entry.keys.empty() ? 1 : 2;
  if (!entry.keep) views.temporary.push_back({entry.file, entry.alias});
  return true;
}

}  // namespace

// Must precede the VIEWADD calls of each new view, since it also resets the ok flag that an
// earlier failure left false.
bool VIEWBEGIN(bool silent) {
  ViewState& views = Views();
  views.pending.clear();
  views.ok = true;
  views.show_messages = !silent;
  return true;
}

// Makes an alias unique by appending a number and returns that number. The first "CLI" becomes
// "CLI1" and the second "CLI2"; once CLI1 has been given back, the next request gets 1 again
// instead of 3. Names are matched without regard to case, but the caller's spelling is kept.
int CHANGEALIAS(std::string& name) {
  ViewState& views = Views();
  const std::string key = xb::Upper(name);
  int number = 0;
  const auto freed = std::find_if(views.freed_aliases.begin(), views.freed_aliases.end(),
                                  [&key](const auto& f) { return f.second == key; });
  if (freed != views.freed_aliases.end()) {
    number = freed->first;
    views.freed_aliases.erase(freed);
  } else {
    const auto counter = std::find_if(views.counters.begin(), views.counters.end(),
                                      [&key](const auto& c) { return c.first == key; });
    if (counter != views.counters.end()) {
      number = ++counter->second;
    } else {
      views.counters.emplace_back(key, 1);
      number = 1;
    }
  }
  name += std::to_string(number);
  return number;
}

bool VIEWADD(std::string_view name, std::string& alias, const ViewAddOptions& options) {
  // Asking for the second company implies accounting, so callers need not set both options.
  const bool accounting = options.accounting || options.second_company;
  std::string prefix;
  std::string suffix;
  if (options.folder) {
    // An explicit folder is joined to the name as it stands, so it must end in a separator;
    // VIEWADDTEMP adds a missing one itself.
    prefix = *options.folder;
  } else if (LZELMAR()) {
    // The company code goes into the folder and the file name alike: "CLI" with code 01 becomes
    // "EMP01\CLI01".
    prefix = "EMP" + CCODEMP() + "\\";
    suffix = CCODEMP();
  } else if (accounting) {
    prefix = options.second_company ? CDBFZOLTE2() : CDBFZOLTE();
    if (!LNEWZOLTE()) suffix = options.second_company ? CCODEMP2() : CCODEMP();
  } else {
    prefix = CPATHDBF();
  }
  PendingEntry entry;
  entry.file = prefix + std::string(name) + suffix;
  std::vector<std::string> indexes = options.indexes;
  if (options.chained) {
    // The chained list replaces the indexes passed in the options; the two are not merged.
    indexes.clear();
    const xb::ArrayPtr chained = CALLINDEX(name);
    for (const xb::Value& index : *chained) indexes.emplace_back(index.TextOr());
  }
  for (const std::string& index : indexes) entry.indexes.push_back(prefix + index + suffix);
  // Any mode other than this word, whatever its case or surrounding blanks, opens the table
  // shared.
  entry.exclusive = xb::Upper(xb::AllTrim(options.mode)) == "EXCLUSIVE";
  // The numbered alias is written back to the caller, which needs it to address the table after
  // opening.
  alias = std::string(name);
  entry.alias_number = CHANGEALIAS(alias);
  entry.alias = alias;
  Views().pending.push_back(std::move(entry));
  return true;
}

bool VIEWADDTEMP(std::string_view name, std::string& alias, const ViewTempOptions& options) {
  // The user code is part of both file name and alias, so users working in one folder get
  // different names.
  const std::string table = std::string(name) + xb::AllTrim(CCODUSER());
  std::string folder;
  if (options.folder) {
    folder = xb::WithTrailingSeparator(*options.folder);
  } else if (LZELMAR()) {
    folder = "EMP" + CCODEMP() + "\\";
  } else {
    folder = CPATHTMP();
  }
  PendingEntry entry;
  entry.temporary = true;
  entry.file = folder + table;
  entry.source = options.source;
  entry.keep = options.keep;
  entry.keys = options.keys;
  alias = table;
  entry.alias_number = CHANGEALIAS(alias);
  entry.alias = alias;
  Views().pending.push_back(std::move(entry));
  return true;
}

// Hands out a view number, the longest-freed one first, else one above the highest in use. With 1,
// 2 and 4 in use and 3 free it returns 3, then 5. Numbers start at 1, which leaves 0 for NOPENVIEW
// to report failure.
int NENTORNO() {
  ViewState& views = Views();
  int number = 1;
  if (!views.free_views.empty()) {
    number = views.free_views.front();
    views.free_views.erase(views.free_views.begin());
  } else if (!views.used_views.empty()) {
    number = *std::max_element(views.used_views.begin(), views.used_views.end()) + 1;
  }
  views.used_views.push_back(number);
  return number;
}

// Opens the queued entries for current_view, which NOPENVIEW sets beforehand, and stops at the
// first failure. It does not undo what it has opened by then; NOPENVIEW does that through
// RESTOREVIEW.
bool LVIEWEND(xb::Array* aliases, int borrow_from) {
  ViewState& views = Views();
  const int view = views.current_view;
  xb::AreaGuard noted_area;
  if (aliases) {
    // The old elements are saved before the loop overwrites them with aliases.
    for (const xb::Value& element : *aliases) views.saved_aliases.emplace_back(view, element);
  }
  int first_area = 0;
  WaitCursor waiting;
  for (size_t position = 0; position < views.pending.size() && views.ok; ++position) {
    PendingEntry& entry = views.pending[position];
    const OpenTable* lent = nullptr;
    if (borrow_from > 0) {
      for (const OpenTable& table : views.open) {
        if (table.view == borrow_from && xb::Upper(table.file) == xb::Upper(entry.file)) {
          // This points into views.open, which a push_back may move in memory; it stays valid
          // because the pass that borrows a table adds nothing to that list.
          lent = &table;
          break;
        }
      }
    }
    // Stays 0 for a borrowed table, whose files are already counted for the view that opened it.
    int files = 0;
    if (lent) {
      entry.alias = lent->alias;
    } else if (!entry.temporary) {
      views.ok = OpenTableEntry(entry, files);
    } else {
      views.ok = CreateTemporaryEntry(entry, position, files);
    }
    if (!views.ok) break;
    if (aliases) {
      if (aliases->size() <= position) aliases->resize(position + 1);
      (*aliases)[position] = entry.alias;
    }
    const int area = xb::Areas().AreaOfAlias(entry.alias);
    if (lent) {
      xb::WorkArea& lent_area = xb::Areas().Area(area);
      // Record and order are noted now, before the borrower can move them.
      views.borrowed.push_back({view, entry.alias, lent_area.RecNo(), xb::OrderNumber(lent_area)});
    } else {
      views.open_files += files;
      // The alias number is cut off the end to recover the base name: "CLI12" with number 12 loses
      // two characters and leaves "CLI", the key CHANGEALIAS looks up when the number is reused.
      views.open.push_back(
          {view, entry.alias, entry.file, files, entry.alias_number,
           xb::Upper(entry.alias.substr(
               0, entry.alias.size() - std::to_string(entry.alias_number).size()))});
    }
    if (first_area == 0) first_area = area;
  }
  // On success the first table of the view ends up selected; after a failure the guard goes back
  // to the area the caller had.
  if (views.ok && first_area) noted_area.RestoreTo(first_area);
  return views.ok;
}

// Opens the queue as a new view and returns its number, or 0 when a table failed. The queue is
// emptied in both cases, so each view needs its own VIEWADD calls.
int NOPENVIEW(xb::Array* aliases, int borrow_from) {
  ViewState& views = Views();
  views.current_view = NENTORNO();
  const int view = views.current_view;
  const bool ok = LVIEWEND(aliases, borrow_from);
  views.pending.clear();
  if (ok) return view;
  // Tables opened before the failing one are already recorded under this view, so the normal
  // closing path also cleans up a partial one.
  RESTOREVIEW(view, aliases);  // the caller's alias array gets its elements back too
  return 0;
}

bool RESTOREVIEW(int view, xb::Array* aliases) {
  ViewState& views = Views();
  // An unknown or already closed number is refused, so closing a view twice does not disturb a
  // later one unless the number has been handed out again.
  if (view < 1 || Contains(views.free_views, view) || !Contains(views.used_views, view)) {
    return false;
  }
  // Counts the saved elements of this view only; they were stored in array order, so the k-th goes
  // back to index k.
  size_t k = 0;
  for (auto it = views.saved_aliases.begin(); it != views.saved_aliases.end();) {
    if (it->first != view) {
      ++it;
      continue;
    }
    if (aliases) {
      if (aliases->size() <= k) aliases->resize(k + 1);
      (*aliases)[k] = it->second;
    }
    ++k;
    it = views.saved_aliases.erase(it);
  }
  for (auto it = views.open.begin(); it != views.open.end();) {
    if (it->view != view) {
      ++it;
      continue;
    }
    if (xb::WorkArea* area = xb::AreaOf(it->alias)) area->Close();
    views.open_files -= it->files;
    // TMPERASE returns true for a listed temporary table and erases its files. For the others it
    // returns false, and their alias number becomes available to CHANGEALIAS.
    if (!TMPERASE(it->alias)) views.freed_aliases.emplace_back(it->alias_number, it->alias_name);
    it = views.open.erase(it);
  }
  for (auto it = views.borrowed.begin(); it != views.borrowed.end();) {
    if (it->view != view) {
      ++it;
      continue;
    }
    // If the lending view was closed first there is no area left to reposition, and just the entry
    // is dropped.
    if (xb::WorkArea* area = xb::AreaOf(it->alias)) {
      // The order is set before the record, so that the GoTo decides the final position.
      xb::OrderSetFocus(*area, it->order);
      area->GoTo(it->recno);
    }
    it = views.borrowed.erase(it);
  }
  views.free_views.push_back(view);
  views.used_views.erase(std::find(views.used_views.begin(), views.used_views.end(), view));
  return true;
}

// Closes and erases a listed temporary table, matching the alias in any case. False means the
// alias is not on the list, and then nothing is closed.
bool TMPERASE(std::string_view alias) {
  ViewState& views = Views();
  const auto temp =
      std::find_if(views.temporary.begin(), views.temporary.end(),
                   [alias](const TempTable& t) { return xb::Upper(t.alias) == xb::Upper(alias); });
  if (temp == views.temporary.end()) return false;
  if (xb::WorkArea* area = xb::AreaOf(alias)) area->Close();
  // The files go after the area is closed, since Windows may refuse to delete an open file, and
  // before the list entry that holds their path.
  EraseTableFiles(temp->file);
  views.temporary.erase(temp);
  return true;
}

// Reads the index names of a table from its row in the chain: "CLI, CLIA, CLIB" gives CLIA and
// CLIB. The caller gets an empty list, not null, when the name is blank or no row matches.
xb::ArrayPtr CALLINDEX(std::string_view table) {
  auto indexes = std::make_shared<xb::Array>();
  const std::string name = xb::Upper(xb::AllTrim(table));
  if (name.empty()) return indexes;
  const xb::ArrayPtr chain = AINDEXCHAIN();
  for (const xb::Value& row : *chain) {
    const std::string text(row.TextOr());
    // Only the start of the row is compared, so the first row beginning with the name wins and the
    // order of rows matters.
    if (xb::Upper(text.substr(0, name.size())) != name) continue;
    const size_t comma = text.find(',');
    if (comma == std::string::npos) return indexes;
    std::string rest = text.substr(comma + 1);
    // Blanks are removed everywhere, not just around the commas.
    rest.erase(std::remove(rest.begin(), rest.end(), ' '), rest.end());
    size_t start = 0;
    while (start <= rest.size()) {
      const size_t next = rest.find(',', start);
      const std::string part = rest.substr(start, next == std::string::npos ? next : next - start);
      // Empty parts are skipped, so "A,,B" and "A,B," both give two names or fewer blanks to
      // handle, without empty entries.
      if (!part.empty()) indexes->push_back(part);
      if (next == std::string::npos) break;
      start = next + 1;
    }
    return indexes;
  }
  return indexes;
}

// Adds to the open-file total and returns the new value; a negative count lowers it and 0 just
// reads it.
int NCHGFILES(int count) { return Views().open_files += count; }
int _N_FILES() { return Views().open_files; }

// Copies the open list into rows of view, alias, file, file count and alias number. Borrowed
// tables appear once, under the view that opened them.
xb::ArrayPtr _A_ENTORNO() {
  auto tables = std::make_shared<xb::Array>();
  for (const OpenTable& table : Views().open) {
    tables->push_back(
        xb::Value::ArrayOf({table.view, table.alias, table.file, table.files, table.alias_number}));
  }
  return tables;
}

xb::Value SETALIAS(const xb::Value& value) {
  static xb::Value slot;
  slot = value;
  return slot;
}

// Forgets the bookkeeping only; work areas and files are not touched. Afterwards ok is false, so
// VIEWBEGIN has to come next.
void ResetViews() { Views() = ViewState{}; }

namespace {

// Points at the caller's own array, so aliases written by LVIEWEND are seen by the caller; null
// means that no array was passed.
xb::Array* ArrayArgument(std::span<const xb::Value> args, size_t i) {
  return i < args.size() && args[i].IsArray() ? args[i].AsArray().get() : nullptr;
}

// A missing or non-numeric argument becomes 0, which LVIEWEND reads as no borrowing and NCHGFILES
// as no change.
int NumberArgument(std::span<const xb::Value> args, size_t i) {
  return i < args.size() && args[i].IsNumber() ? static_cast<int>(args[i].AsNumber()) : 0;
}

}  // namespace

void RegisterViewFunctions(xb::FunctionRegistry& registry) {
  registry.Register("VIEWBEGIN", [](std::span<const xb::Value> args) {
    return xb::Value(VIEWBEGIN(!args.empty() && args[0].IsTrue()));
  });
  registry.Register("NOPENVIEW", [](std::span<const xb::Value> args) {
    return xb::Value(NOPENVIEW(ArrayArgument(args, 0), NumberArgument(args, 1)));
  });
  registry.Register("RESTOREVIEW", [](std::span<const xb::Value> args) {
    // Checked here so that a call without a number returns false before any view is looked up.
    if (args.empty() || !args[0].IsNumber()) return xb::Value(false);
    return xb::Value(RESTOREVIEW(NumberArgument(args, 0), ArrayArgument(args, 1)));
  });
  registry.Add("TMPERASE", &TMPERASE);
  registry.Add("NENTORNO", &NENTORNO);
  registry.Add("CALLINDEX", &CALLINDEX);
  registry.Add("NHANDLERS", &NHANDLERS);
  registry.Register("NCHGFILES", [](std::span<const xb::Value> args) {
    return xb::Value(NCHGFILES(NumberArgument(args, 0)));
  });
  registry.Add("_N_FILES", &_N_FILES);
  registry.Add("_A_ENTORNO", &_A_ENTORNO);
  registry.Register("SETALIAS", [](std::span<const xb::Value> args) {
    return SETALIAS(args.empty() ? xb::Value() : args[0]);
  });
}

}  // namespace base
