// Views: the set of tables that one function or window opens together (VIEWBEGIN, VIEWADD /
// VIEWADDTEMP per table, NOPENVIEW) and closes together (RESTOREVIEW). Every table gets an alias
// of its name and a number no other open table has ("Clientes1", "Clientes2"; numbers given back
// by closed views are reused first); a view may borrow the tables of another open view (put back
// on their record when it closes); temporary tables are created with the structure of an earlier
// table of the view and erased when it closes. A table that fails to open closes what the view
// had opened, and NOPENVIEW answers 0.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "xbase/registry_fwd.h"
#include "xbase/value.h"

namespace base {

// VIEWBEGIN: starts a new pending view; `silent` hides the open-failure messages. True.
bool VIEWBEGIN(bool silent = false);

struct ViewAddOptions {
  std::vector<std::string> indexes;   // index files (the NTX driver's); folder as the table's
  std::string mode;                   // "EXCLUSIVE" (any case) opens exclusively, else shared
  bool accounting = false;            // a table of the linked accounting product
  bool chained = false;               // index list from the index-chain table (CALLINDEX)
  std::optional<std::string> folder;  // the table's folder, instead of the company's
  bool second_company = false;        // the accounting product's second company (implies it)
  std::string driver;
};
// VIEWADD: announces a table; `alias` receives its alias at once. True.
bool VIEWADD(std::string_view name, std::string& alias, const ViewAddOptions& options = {});

struct ViewTempOptions {
  int source = 1;     // the position (1 = first) of the earlier entry whose structure it copies
  bool keep = false;  // not erased when the view closes
  std::vector<std::string> keys;      // index key expressions
  std::optional<std::string> folder;  // default: "EMP"+company+"\" (accounting) or CPATHTMP
  std::string driver;
};
// VIEWADDTEMP: announces a temporary table (name + user code); `alias` receives its alias. True.
bool VIEWADDTEMP(std::string_view name, std::string& alias, const ViewTempOptions& options = {});

// NOPENVIEW: opens the pending view; answers its number, or 0 when a table failed (everything the
// view opened is closed again). `aliases` (optional) receives entry n's alias in element n, its
// previous elements being kept for RESTOREVIEW; `borrow_from` names a view whose open tables
// this one uses instead of opening them again.
int NOPENVIEW(xb::Array* aliases = nullptr, int borrow_from = 0);
// LVIEWEND: the opening step of NOPENVIEW (the view number must be taken); answers view ok.
bool LVIEWEND(xb::Array* aliases = nullptr, int borrow_from = 0);
// RESTOREVIEW: closes the view, erases its temporary tables, puts borrowed tables back and hands
// the saved alias-array elements back. False for 0, a number below 1 or a view not open.
bool RESTOREVIEW(int view, xb::Array* aliases = nullptr);

// TMPERASE: erases a registered temporary table's files; false when the alias is not one.
bool TMPERASE(std::string_view alias);
// CHANGEALIAS: appends the table's alias number to the name and answers the number.
int CHANGEALIAS(std::string& name);
// NENTORNO: takes the next view number.
int NENTORNO();
// CALLINDEX: the index list of a table from the index-chain table (hook AINDEXCHAIN).
xb::ArrayPtr CALLINDEX(std::string_view table);

// NCHGFILES: adds to the open-file count and answers it; _N_FILES: the count.
int NCHGFILES(int count = 0);
int _N_FILES();

// _A_ENTORNO: the open tables of every view, each {view number, alias, file, files counted,
// alias number}.
xb::ArrayPtr _A_ENTORNO();
// SETALIAS: keeps a value in a slot that nothing reads; answers it.
xb::Value SETALIAS(const xb::Value& value);

// Forgets every view (tables stay as they are; tests).
void ResetViews();

void RegisterViewFunctions(xb::FunctionRegistry& registry);

}  // namespace base
