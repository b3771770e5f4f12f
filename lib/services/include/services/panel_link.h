// The link with the maker's management panel: the two cached window handles, the panel's
// look-up, the senders of the messages the panel takes, the reading of its answers, the two
// spools, and the production window::PanelLink that the window layer hands WM_COPYDATA to.
// Everything runs on the GUI thread.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "services/panel_messages.h"
#include "xbase/registry_fwd.h"

namespace services {

class TQZExec32;
class TQZSpoolMsg;

// QZCCHWND: the panel's main window. The cached handle is looked up again whenever it is empty,
// 0, or no longer a window of the panel (a panel started later or restarted is found; a handle
// reused by another window is never written to); 0 when no panel runs.
HWND QZCCHWND();
// QZCCHWND(hWnd): stores the handle (checked as above before the next use).
void QZCCHWND(HWND hWnd);
// True for a window of the panel's class and title.
bool IsPanelWindow(HWND hWnd);

// APPHWND: the window the panel answers to; an empty cache takes the main window's handle (OWND),
// or 0 without one, and keeps it.
HWND APPHWND();
void APPHWND(HWND hWnd);
// Empties the answer-window cache (the next APPHWND() takes the main window again).
void ClearAppHwnd();

// QZFINDWINDOW: FindWindowA of "User32.dll", loaded by name for the call; 0 when not found. When
// the library cannot be loaded the user sees "Error code: " + the load result + " loading
// User32.dll" and the answer is 0.
HWND QZFINDWINDOW(const std::string& cClass, const std::string& cTitle);

// A new request id, unique within the process (see RequestIds).
int32_t NewRequestId();

// The senders: each builds its payload and sends it to hPanel (nothing when hPanel is 0) with
// hReply as the window for the answer, and waits for the panel to take it.
void WEBEXPLORE(const std::string& cUrl, bool lFlag, HWND hPanel, HWND hReply);
void REGEXEC(const std::string& cPath, HWND hPanel, HWND hReply);
void EXECINSTANCE(const RunRequest& request, int nMsgType, HWND hPanel, HWND hReply);
void SENDHWND(uint32_t nProcessId, HWND hWnd, HWND hPanel, HWND hReply);
void NOTIFYAPPCLOSED(uint32_t nProcessId, HWND hPanel, HWND hReply);

// QZCCWEBBROWSE: asks the panel to open a web page (default: the maker's home page, the setting
// "PaginaFabricante" of the settings file).
void QZCCWEBBROWSE(const std::optional<std::string>& cUrl = {}, bool lFlag = false);
// QZCCREGTYPE: asks the panel to open the file with the program registered for its type.
void QZCCREGTYPE(const std::string& cFile = "");
// QZCC_SENDHWND: false when there is no product record; otherwise (after emptying the
// answer-window cache when lReset) announces the record's process id and APPHWND(); true.
bool QZCC_SENDHWND(bool lReset = false);
// QZCC_APPCLOSED: tells the panel this process is closing.
void QZCC_APPCLOSED();
uint32_t VEXO_GETPROCID();

// QZCC_COPYDATASTRUCT: the native structure the payloads travel in (24 bytes on x86-64).
COPYDATASTRUCT QZCC_COPYDATASTRUCT();
// QZGETMSG: the message id (dwData) of the COPYDATASTRUCT at lParam; 0 without one.
int QZGETMSG(LPARAM pCopyData);
// MREADINFO: {request id, result} of an answer; {0, 0} unless it is 8 bytes long.
PanelAnswer MREADINFO(LPARAM pCopyData);

// INITQZCC: creates both spools when missing, takes the main window as the answer window and
// announces it. Neither update program calls it.
void INITQZCC();
void INITMAILSYSTEM();
void ENDMAILSYSTEM();
TQZSpoolMsg* OMAILSPOOL();  // nullptr until created
void INITEXECSYSTEM();
void ENDEXECSYSTEM();
TQZExec32* OEXECSPOOL();  // nullptr until created

// Installs the production window::PanelLink (spools and close order) behind the window layer.
void InstallPanelLink();
bool PanelLinkInstalled();

// Registers APPHWND, QZCC_SENDHWND and QZCCWEBBROWSE for calls by name.
void RegisterPanelFunctions(xb::FunctionRegistry& registry);

}  // namespace services
