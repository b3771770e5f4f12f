// The process state: start folder, network flag, title, menu modes, hand cursor, executables and
// report folders, branch-office folder, print destinations; the working date; the user and the
// default dialog font; and ARRANQUE, the start-up that fills them.
//
// Accessors follow one pattern: called without argument they answer the slot; with an argument
// they store it first and answer the NEW value.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "xbase/date.h"
#include "xbase/registry_fwd.h"
#include "xbase/value.h"

namespace kit {
class TCursor;
}

namespace base {

// ---- Start-up ----

// ARRANQUE: fixes the handle count, derives the start folder from the current folder (when none
// is given), makes the executable's folder current, fills the process state, sets the working
// date to today and the table engine's settings, and (offer true) offers the data migration.
// Answers false always.
bool ARRANQUE(std::optional<std::string> start_folder = {}, bool offer = true);

// The start folder that ARRANQUE derives from a current folder: the folder with its drive and a
// trailing backslash ("C:\APP\DATA" -> "C:\APP\DATA\", "C:\" -> "C:\"), ".\" when it is empty.
std::string StartFolderFrom(std::string_view current_folder);
// One of two trailing backslashes removed ("X\\" -> "X\"); anything else unchanged.
std::string SingleTrailingBackslash(std::string folder);

// ---- Process state accessors ----
std::string CPATHSTART(std::optional<std::string> folder = {});
bool LNETWORK(std::optional<bool> on = {});
std::string CTITLE(std::optional<std::string> title = {});
std::string CPATHEXE(std::optional<std::string> folder = {});
std::string CPATHINFORME(std::optional<std::string> folder = {});
std::string CPATHDBFDELEGACION(std::optional<std::string> folder = {});
// Stores the mode in element `level` (1-3) when the mode is not empty; answers the whole array.
xb::ArrayPtr AMENUMODE(std::optional<int> level = {}, const xb::Value& mode = {});
std::shared_ptr<kit::TCursor> OHAND();
bool LDEST_PANTALLA();
bool LDEST_IMPRESORA();
bool LDEST_FICHERO();
bool LDEST_HTML();
bool LDEST_EXCEL();
// Sets the five destination flags true again.
void UPDATEPRINTINGOPTIONS();

// The current user's code (two characters; "00", the Supervisor, before login). The login sets it.
std::string CCODUSER(std::optional<std::string> code = {});
// NHANDLERS: the file-handle count set at start-up (get/set, answers the new value).
int NHANDLERS(std::optional<int> count = {});

// ---- Working date ----
xb::Date DSETDATE(std::optional<xb::Date> date = {});

// ---- Default dialog font ----
std::string CFONTNAME();  // face name of the system's default GUI font
int NFONTHSIZE();         // its logical height
int NFONTVSIZE();         // 0: the width is left to the system

// ---- Small services ----
// AANNOS: the product years "2004" to "2015": the n-th (1-12), "" for another number, the whole
// list (a copy) without argument.
xb::Value AANNOS(std::optional<double> n = {});

// Registers the functions above that stored expressions may call, with DADDMONTHS and CMES.
void RegisterProcessStateFunctions(xb::FunctionRegistry& registry);

// Back to the state of a process that has not started (every slot unset; tests).
void ResetProcessState();

}  // namespace base
