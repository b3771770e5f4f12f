/*
 * Exchanges WM_COPYDATA messages with the window of a separate program, the panel. Requests are
 * packed into payloads and sent with a message number in dwData; answers come back through
 * ProductionPanelLink, which passes them to the mail or exec spool owned here. Two cached handles
 * say where to send and which window takes the answers. INITQZCC creates both spools before it
 * announces the answer window, so an answer finds a spool to go to.
 */
#include "services/panel_link.h"

#include <memory>
#include <span>

#include "base/program_hooks.h"
#include "base/program_settings.h"
#include "kit/dll_function.h"
#include "services/close_order.h"
#include "services/exec_spool.h"
#include "services/mail_spool.h"
#include "services/product_record.h"
#include "services/request_ids.h"
#include "window/links.h"
#include "xbase/clock.h"
#include "xbase/registry.h"

namespace services {
namespace {

// A panel that does not take a message within this time (hung) is given up on, so that the
// program never waits on it for good.
constexpr UINT kPanelSendTimeoutMs = 10000;

std::optional<HWND>& CachedPanelWindow() {
  static std::optional<HWND> cached;
  return cached;
}

// An empty optional means the window was not asked for yet. A null handle stored here counts as a
// known value and stays until it is set again or ClearAppHwnd runs.
std::optional<HWND>& CachedAnswerWindow() {
  static std::optional<HWND> cached;
  return cached;
}

std::unique_ptr<TQZSpoolMsg>& MailSpoolHolder() {
  static std::unique_ptr<TQZSpoolMsg> spool;
  return spool;
}

std::unique_ptr<TQZExec32>& ExecSpoolHolder() {
  static std::unique_ptr<TQZExec32> spool;
  return spool;
}

// A second start keeps the existing spool together with the requests waiting in it.
template <typename Spool>
void StartPanelSpool(std::unique_ptr<Spool>& spool) {
  if (!spool) spool = std::make_unique<Spool>();
}

// The spool is ended while the holder still owns it, then destroyed. Afterwards OMAILSPOOL or
// OEXECSPOOL returns null until the next start, and ending twice does no harm.
template <typename Spool>
void EndPanelSpool(std::unique_ptr<Spool>& spool) {
  if (spool) spool->End();
  spool.reset();
}

// The zeroed buffer makes a failed call give an empty name, which then simply does not match the
// panel's class.
std::string PanelClassOf(HWND hWnd) {
  char name[64] = {};
  GetClassNameA(hWnd, name, sizeof name);
  return name;
}

std::string PanelTitleOf(HWND hWnd) {
  char title[128] = {};
  GetWindowTextA(hWnd, title, sizeof title);
  return title;
}

// The block points at the caller's bytes without copying them. That is enough because the message
// is sent, not posted: payload and data need to live only until the call returns. hReply travels
// as wParam, the place where WM_COPYDATA names the sending window.
void SendPanelPayload(int nId, const Payload& payload, HWND hPanel, HWND hReply) {
  if (!hPanel) return;  // no panel: the message goes nowhere
  COPYDATASTRUCT data = QZCC_COPYDATASTRUCT();
  data.dwData = static_cast<ULONG_PTR>(nId);
  data.cbData = static_cast<DWORD>(payload.size());
  data.lpData = const_cast<uint8_t*>(payload.data());
  DWORD_PTR ignored = 0;
  // With SMTO_NORMAL this thread can still handle messages sent to it while it waits, so the
  // panel's answer may be processed before this call returns. Callers must have their state ready
  // beforehand.
  SendMessageTimeoutA(hPanel, WM_COPYDATA, reinterpret_cast<WPARAM>(hReply),
                      reinterpret_cast<LPARAM>(&data), SMTO_NORMAL | SMTO_ABORTIFHUNG,
                      kPanelSendTimeoutMs, &ignored);
}

// A window handle as the 32 bits a payload carries (handles are 32-bit values on 64-bit Windows).
uint32_t Handle32(HWND hWnd) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(hWnd)); }

// Anything but a number becomes a null handle.
HWND PanelHandleFrom(const xb::Value& value) {
  return value.IsNumber() ? reinterpret_cast<HWND>(static_cast<intptr_t>(value.AsNumber()))
                          : nullptr;
}

xb::Value PanelHandleValue(HWND hWnd) {
  return xb::Value(static_cast<double>(reinterpret_cast<intptr_t>(hWnd)));
}

// Carries the window code's calls over to this file. An answer that arrives while its spool is not
// started, or already ended, is dropped.
class ProductionPanelLink final : public window::PanelLink {
 public:
  bool IsPanelWindow(HWND hSender) override { return services::IsPanelWindow(hSender); }
  int MessageId(LPARAM nLParam) override { return QZGETMSG(nLParam); }
  void ReadMailSpool(LPARAM nLParam) override {
    if (TQZSpoolMsg* spool = OMAILSPOOL()) spool->ReadInfo(nLParam);
  }
  void ReadExecSpool(int nId, LPARAM nLParam) override {
    if (TQZExec32* spool = OEXECSPOOL()) spool->ReadInfo(nId, nLParam);
  }
  void CloseApp() override { ReceiveCloseOrder(); }
};

// One object for the whole program: the seam keeps its address, and PanelLinkInstalled recognises
// it by that address.
ProductionPanelLink& PanelLinkInstance() {
  static ProductionPanelLink link;
  return link;
}

}  // namespace

// Class and title are both compared, because Windows may give the handle of a closed panel to some
// other window.
bool IsPanelWindow(HWND hWnd) {
  return hWnd && IsWindow(hWnd) && PanelClassOf(hWnd) == kPanelClass &&
         PanelTitleOf(hWnd) == kPanelTitle;
}

HWND QZCCHWND() {
  std::optional<HWND>& cached = CachedPanelWindow();
  // The cached handle is tested at every call, so a panel that was closed and started again is
  // found anew. The result is null when no panel runs.
  if (!cached || !IsPanelWindow(*cached)) cached = QZFINDWINDOW(kPanelClass, kPanelTitle);
  return *cached;
}

void QZCCHWND(HWND hWnd) { CachedPanelWindow() = hWnd; }

HWND APPHWND() {
  std::optional<HWND>& cached = CachedAnswerWindow();
  // Unlike the panel's handle, this one is not tested again once it is stored.
  if (!cached) cached = MainWindowHandle();
  return *cached;
}

void APPHWND(HWND hWnd) { CachedAnswerWindow() = hWnd; }

void ClearAppHwnd() { CachedAnswerWindow().reset(); }

HWND QZFINDWINDOW(const std::string& cClass, const std::string& cTitle) {
  const kit::DllFunction<HWND(std::string, std::string)> find("User32.dll", "FindWindowA");
  // A call that could not be made gives null, the same as a window that was not found.
  return find(cClass, cTitle).value_or(nullptr);
}

int32_t NewRequestId() {
  // Mail messages and REGEXEC draw their ids from this one source, so they share a single
  // sequence.
  static RequestIds ids;
  return ids.Next(xb::TickCount());
}

void WEBEXPLORE(const std::string& cUrl, bool lFlag, HWND hPanel, HWND hReply) {
  SendPanelPayload(kPanelWebPage, WebPagePayload(cUrl, lFlag), hPanel, hReply);
}

void REGEXEC(const std::string& cPath, HWND hPanel, HWND hReply) {
  SendPanelPayload(kPanelOpenFile, OpenFilePayload(NewRequestId(), cPath), hPanel, hReply);
}

void EXECINSTANCE(const RunRequest& request, int nMsgType, HWND hPanel, HWND hReply) {
  SendPanelPayload(nMsgType, RunPayload(request), hPanel, hReply);
}

// hWnd is the window being announced and goes inside the payload; hReply is the one named as
// sender. QZCC_SENDHWND passes the same window for both.
void SENDHWND(uint32_t nProcessId, HWND hWnd, HWND hPanel, HWND hReply) {
  SendPanelPayload(kPanelAppWindow, AppWindowPayload(nProcessId, Handle32(hWnd)), hPanel, hReply);
}

void NOTIFYAPPCLOSED(uint32_t nProcessId, HWND hPanel, HWND hReply) {
  SendPanelPayload(kPanelAppClosed, AppClosedPayload(nProcessId), hPanel, hReply);
}

void QZCCWEBBROWSE(const std::optional<std::string>& cUrl, bool lFlag) {
  // Only a missing address falls back to the home page setting. An address given as an empty
  // string opens nothing.
  const std::string url = cUrl ? *cUrl : base::ProgramSetting("PaginaFabricante");
  if (url.empty()) return;  // no page given and no home page set: nothing to open
  WEBEXPLORE(url, lFlag, QZCCHWND(), APPHWND());
}

void QZCCREGTYPE(const std::string& cFile) { REGEXEC(cFile, QZCCHWND(), APPHWND()); }

// False means there is no product record and nothing was sent. True does not prove that a panel
// was there to receive the message.
bool QZCC_SENDHWND(bool lReset) {
  const std::optional<base::ProductRecord>& record = _OPRODUCTINFO();
  if (!record) return false;
  // Must come before the APPHWND calls below, which then ask for the main window again instead of
  // using the stored handle.
  if (lReset) ClearAppHwnd();
  SENDHWND(static_cast<uint32_t>(record->nProcessID), APPHWND(), QZCCHWND(), APPHWND());
  return true;
}

void QZCC_APPCLOSED() { NOTIFYAPPCLOSED(VEXO_GETPROCID(), QZCCHWND(), APPHWND()); }

uint32_t VEXO_GETPROCID() { return GetCurrentProcessId(); }

COPYDATASTRUCT QZCC_COPYDATASTRUCT() { return COPYDATASTRUCT{}; }

// A null pointer gives message number 0.
int QZGETMSG(LPARAM pCopyData) {
  const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(pCopyData);
  return data ? static_cast<int>(data->dwData) : 0;
}

PanelAnswer MREADINFO(LPARAM pCopyData) {
  const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(pCopyData);
  if (!data) return {};
  return ReadAnswer(data->lpData, data->cbData);
}

void INITQZCC() {
  INITMAILSYSTEM();
  INITEXECSYSTEM();
  // With a product record set, the reset in the next call drops this handle and reads the main
  // window again; without a record, the handle stored here stays.
  APPHWND(MainWindowHandle());
  QZCC_SENDHWND(true);
}

void INITMAILSYSTEM() { StartPanelSpool(MailSpoolHolder()); }

void ENDMAILSYSTEM() { EndPanelSpool(MailSpoolHolder()); }

TQZSpoolMsg* OMAILSPOOL() { return MailSpoolHolder().get(); }

void INITEXECSYSTEM() { StartPanelSpool(ExecSpoolHolder()); }

void ENDEXECSYSTEM() { EndPanelSpool(ExecSpoolHolder()); }

TQZExec32* OEXECSPOOL() { return ExecSpoolHolder().get(); }

void InstallPanelLink() { kit::Seam<window::PanelLink>::Install(&PanelLinkInstance()); }

bool PanelLinkInstalled() { return &kit::Seam<window::PanelLink>::Get() == &PanelLinkInstance(); }

void RegisterPanelFunctions(xb::FunctionRegistry& registry) {
  registry.Register("APPHWND", [](std::span<const xb::Value> args) {
    // Reads and sets in one function: a numeric argument replaces the handle first, and the handle
    // in force afterwards is returned.
    if (!args.empty() && args[0].IsNumber()) APPHWND(PanelHandleFrom(args[0]));
    return PanelHandleValue(APPHWND());
  });
  registry.Register("QZCC_SENDHWND", [](std::span<const xb::Value> args) {
    const bool reset = !args.empty() && args[0].IsTrue();
    return xb::Value(QZCC_SENDHWND(reset));
  });
  registry.Register("QZCCWEBBROWSE", [](std::span<const xb::Value> args) {
    std::optional<std::string> url;
    // An argument that is not text leaves url unset, which leads to the home page.
    if (!args.empty() && args[0].IsText()) url = args[0].AsText();
    const bool flag = args.size() > 1 && args[1].IsTrue();
    QZCCWEBBROWSE(url, flag);
    return xb::Value();
  });
}

}  // namespace services
