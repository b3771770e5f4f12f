/*
 * Ties the main window to the desktop program, which runs as a process of its own and whose window
 * is adopted into the MDI client. DASHBOARD gathers the context, starts the program through
 * TDashbord and stores the host in the frame; the other functions reach it from there through
 * ODASHBOARD and do little or nothing when it is missing. The F3 and F11 keys and the functions
 * registered for stored expressions are further ways in. The program name and the loading flag are
 * shared by the whole process.
 */
#include "desktop/dashboard_host.h"

#include <cctype>
#include <span>

#include "base/company_parameters.h"
#include "base/process_state.h"
#include "base/product_info.h"
#include "base/program_hooks.h"
#include "base/table_access.h"
#include "controls/tbitmap.h"
#include "desktop/mdi_frame.h"
#include "desktop/tdashbord.h"
#include "kit/activex.h"
#include "kit/processes.h"
#include "menus/shortcut_store.h"
#include "menus/toutlookbar.h"
#include "window/links.h"
#include "window/twindow.h"
#include "window/window_persistence.h"
#include "window/window_table.h"
#include "xbase/area_guard.h"
#include "xbase/file_services.h"
#include "xbase/registry.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace desktop {
namespace {

constexpr const char* kDashTitle = "Qelb TresselForm";
constexpr int kKeyF3 = VK_F3;
constexpr int kKeyF11 = VK_F11;

std::string g_dashboard_name;
// True while DASHBOARD waits for the program's window. That wait pumps messages, so other code can
// run and ask LLOADINGDSH in the meantime.
bool g_dashboard_loading = false;

// The program's main window; none when the program supplies no main window (asking for it then
// would raise an undefined-function error, inside a window procedure kept for later messages).
std::shared_ptr<window::TWindow> DashMainWindow() {
  if (!base::HookSupplied(base::kHookMainWindow)) return nullptr;
  return window::WindowOf(base::OWND());
}

// The main window as the MDI frame that hosts the desktop program; none when it is no frame.
std::shared_ptr<TMdiFrame> DashFrame() {
  return std::dynamic_pointer_cast<TMdiFrame>(DashMainWindow());
}

// "#32770" is the class Windows gives its standard dialogs. GODASHBOARD uses this test to leave
// the desktop alone while a dialog is active.
bool DashDialogActive() {
  HWND active = GetActiveWindow();
  if (!active) return false;
  char name[64] = {};
  GetClassNameA(active, name, sizeof name);
  const std::string cls = name;
  return cls == "#32770" || cls == "TDIALOG";
}

// ODASHBOARD's value for stored expressions: the host's methods by name.
class DashboardObject : public xb::Object {
 public:
  explicit DashboardObject(std::shared_ptr<TDashbord> host) : host_(std::move(host)) {}
  std::string ClassName() const override { return "TDASHBORD"; }
  xb::Value CallMethod(std::string_view name, std::span<const xb::Value> args) override {
    std::string method(name);
    // Method names match in any letter case. The cast to unsigned char is needed because toupper
    // is undefined for negative char values.
    for (char& ch : method) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    // A missing or non-text first argument reaches the host as an empty text.
    const std::string text = !args.empty() && args[0].IsText() ? args[0].AsText() : std::string();
    if (method == "SENDGOTOQELBRESPONDENOTIFICATION") {
      host_->SendGoToQelbRespondeNotification();
    } else if (method == "SENDGOTOQELBSUGERENCIASNOTIFICATION") {
      host_->SendGoToQelbSugerenciasNotification();
    } else if (method == "SENDGOTOEXCLUSIVOCLIENTESNOTIFICATION") {
      host_->SendGoToExclusivoClientesNotification();
    } else if (method == "SETDASHBOARDNOTIFICATIONMESSAGE") {
      host_->SetDashboardNotificationMessage(text);
    } else if (method == "SETDATAPATHNOTIFICATIONMESSAGE") {
      host_->SetDataPathNotificationMessage(text);
    } else if (method == "ADDFAVOURITENOTIFICATIONMESSAGE") {
      host_->AddFavouriteNotificationMessage(text);
    } else if (method == "ACTION") {
      return xb::Value(host_->Action(text));
    } else if (method == "RELOAD") {
      host_->Reload();
    } else {
      // Names not handled here go to the base class; the notification methods and RELOAD answer
      // NIL, and ACTION answers whether the action ran.
      return xb::Object::CallMethod(name, args);
    }
    return {};
  }

 private:
  // Shared ownership keeps the host alive while an expression holds this object, even if DASHBOARD
  // puts a new host in the frame.
  std::shared_ptr<TDashbord> host_;
};

// The caption of the shortcut selected in the left panel, trimmed; "" without the panel.
std::string DashShortcutCaption() {
  menus::TOutlookBar* bar = kit::Seam<menus::ShortcutStore>::Get().OAccesos();
  return bar ? xb::AllTrim(bar->GetText()) : std::string();
}

std::string DashArgText(std::span<const xb::Value> args, size_t i) {
  return i < args.size() && args[i].IsText() ? args[i].AsText() : std::string();
}

}  // namespace

DashboardFrame& DashboardFrame::Production() {
  static DashboardFrame none;
  return none;
}

bool DashboardRight(const char* cName) { return base::HookSaysYes(cName); }

// Collected anew for each start, because the program learns its user, company and rights only from
// the command line. TDashbord::Reload calls this again for the same reason.
DashboardContext CurrentDashboardContext() {
  DashboardContext context;
  context.program_folder = kit::RunningProgramFolder();
  context.name = DASHBOARDNAME();
  context.user = base::CCODUSER();
  const xb::Value company = base::CCODEMPRESA();
  // A company code that is not text counts as empty.
  context.company = company.IsText() ? xb::AllTrim(company.AsText()) : std::string();
  context.start_folder = base::CPATHSTART();
  context.caption = DashShortcutCaption();
  context.customer_area = DashboardRight(kRightCustomerArea);
  context.customise = DashboardRight(kRightCustomise);
  context.answers = DashboardRight(kRightAnswers);
  context.see_desktop = DashboardRight(kRightSeeDesktop);
  context.suggestions = DashboardRight(kRightSuggestions);
  // Without a product record the field stays unset, and the command line then carries -1.
  if (const auto record = base::ProductRecordNow()) context.product = record->nProducto;
  return context;
}

bool WAITRUNEX(const std::string& cCommand, int nShow) {
  return kit::Seam<kit::ProcessLauncher>::Get().Start(cCommand, nShow, kDashboardStartFlags);
}

void ResizeDashboardFrame() { kit::Seam<DashboardFrame>::Get().ReSize(); }
void SelectDashboardTab() { kit::Seam<DashboardFrame>::Get().SelectDesktopTab(); }

// A host does not prove there is a window: it is stored even when the program's window was not
// found. Callers that need the window must test hWndDsh as well.
std::shared_ptr<TDashbord> ODASHBOARD() {
  const auto frame = DashFrame();
  return frame ? frame->oDashBoard : nullptr;
}

void DASHBOARD() {
  const auto frame = DashFrame();
  if (!frame) return;
  window::TWindow* client = window::Linked<window::DesktopLink>().MdiClient(*frame);
  if (!client) return;
  const std::string command = DashboardCommandLine(CurrentDashboardContext());
  // Must be set before TDashbord::New, which returns only once the window is adopted or the wait
  // is given up.
  g_dashboard_loading = true;
  window::SETKEY(kKeyF3, [](window::TWindow*) { GODASHBOARD(); });
  // The rectangle 1, 1, 1, 1 gives width 1 - 1 = 0 and height 0, so the adopted window takes no
  // room until it is sized later.
  auto host = TDashbord::New(1, 1, 1, 1, *client, kDashTitle, command);
  // Replaces any earlier host. Until this line runs, ODASHBOARD still answers with the old one, or
  // with none.
  frame->oDashBoard = host;
  if (host->hWnd) ::SetFocus(host->hWnd);
  g_dashboard_loading = false;
}

// False means only that an active dialog blocked the request. True does not promise a visible
// desktop, as it is also the answer when there is no host.
bool GODASHBOARD() {
  if (DashDialogActive()) return false;
  kit::Seam<DashboardFrame>::Get().HideTabWindows();
  const auto host = ODASHBOARD();
  // F3 brings back or restarts a desktop that was opened before; the first start has to come from
  // DASHBOARD.
  if (!host) return true;
  // The window belongs to another process and can vanish at any time, so the stored handle is
  // checked with IsWindow. If it is gone, the program is started afresh.
  if (host->hWndDsh && IsWindow(host->hWndDsh)) {
    ResizeDashboardFrame();
    ShowWindow(host->hWndDsh, SW_SHOW);
    ::SetFocus(host->hWndDsh);
  } else {
    DASHBOARD();
  }
  return true;
}

// F3 gets the same handler that DASHBOARD sets, so the order of the two calls does not matter for
// that key.
void SETLOOK2010KEYS() {
  window::SETKEY(kKeyF3, [](window::TWindow*) { GODASHBOARD(); });
  window::SETKEY(kKeyF11,
                 [](window::TWindow*) { kit::Seam<DashboardFrame>::Get().ToggleFullScreen(); });
}

void CLEARLOOK2010KEYS() {
  // An empty handler takes the place of the one set before.
  window::SETKEY(kKeyF3, {});
  window::SETKEY(kKeyF11, {});
}

void RELOADDSH(std::optional<std::string> cCaption) {
  const auto host = ODASHBOARD();
  if (!host) return;
  // Only an absent caption is replaced by the selected shortcut's; an empty text is sent as it is.
  if (!cCaption) cCaption = DashShortcutCaption();
  host->SetDashboardNotificationMessage(*cCaption);
}

void CAMBIAREMPRESADASHBOARD(const std::string& cPath) {
  // The host does not use the path itself: it restarts the program, which then gets the current
  // company on its command line.
  if (const auto host = ODASHBOARD()) host->SetDataPathNotificationMessage(cPath);
}

// Without the table the answer is the process's own loading flag. With it, the table alone
// decides: true if some row of the current user has ENCARGA set, false if the table cannot be
// opened or lacks either column.
bool LLOADINGDSH() {
  const std::string table = base::CPATHSTART() + "MARCADHB.DBF";
  if (!xb::FileExists(table)) return g_dashboard_loading;
  // Declared before LNETUSE, because opening the table makes it the current work area.
  const xb::AreaGuard keep;
  if (!base::LNETUSE(table, {.seconds = 3, .alias = "MARCADHB", .read_only = true})) return false;
  xb::WorkArea& marks = xb::Areas().Current();
  const int user_pos = marks.FieldPos("USUARIO");
  const int load_pos = marks.FieldPos("ENCARGA");
  const std::string user = base::CCODUSER();
  bool loading = false;
  if (user_pos > 0 && load_pos > 0) {
    // Stops at the first matching row, so one marked row is enough even if the user has several.
    for (marks.GoTop(); !marks.Eof() && !loading; marks.Skip(1)) {
      const xb::Value code = marks.FieldGet(user_pos);
      const xb::Value load = marks.FieldGet(load_pos);
      loading = code.IsText() && xb::AllTrim(code.AsText()) == user && load.IsLogical() &&
                load.AsLogical();
    }
  }
  marks.Close();
  return loading;
}

// Sets and reads in one call. A given name is kept for later calls; giving "" drops it, and the
// answer then comes from the product hook again, or is empty without that hook or when it returns
// no text.
std::string DASHBOARDNAME(std::optional<std::string> cName) {
  if (cName) g_dashboard_name = *cName;
  if (!g_dashboard_name.empty()) return g_dashboard_name;
  if (!base::HookSupplied(base::kHookProduct)) return {};
  const xb::Value product = base::CallHook(base::kHookProduct);
  return product.IsText() ? product.AsText() : std::string();
}

std::string CGETCODEPANEL() {
  const auto record = base::ProductRecordNow();
  // The same "-1" for no product as in the "/pc=" switch.
  return record ? std::to_string(record->nProducto) : std::string("-1");
}

HWND INCRUSTA_WEB(HWND hParent, const std::string& cUrl, int nX, int nY, int nWidth, int nHeight,
                  std::optional<DWORD> nStyle) {
  // Without the ActiveX host no window can be made; the null result is the caller's to handle.
  if (!kit::ActiveXHostReady()) return nullptr;
  const DWORD style = nStyle ? *nStyle : WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL;
  const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(hParent, GWLP_HINSTANCE));
  // The address travels as the window text, which the host class receives on creation.
  return CreateWindowExA(0, kit::kActiveXHostClass, cUrl.c_str(), style, nX, nY, nWidth, nHeight,
                         hParent, nullptr, instance, nullptr);
}

std::shared_ptr<controls::TBitmap> WEBPAGE(int nTop, int nLeft, int nBottom, int nRight,
                                           window::TWindow& oWnd, const std::string& cUrl) {
  // The box comes as edges, while both windows want sizes: left 10 and right 210 give a width of
  // 200.
  const int width = nRight - nLeft;
  const int height = nBottom - nTop;
  auto page = controls::TBitmap::New({.nRow = nTop,
                                      .nCol = nLeft,
                                      .nWidth = width,
                                      .nHeight = height,
                                      .lNoBorder = true,
                                      .oWnd = &oWnd,
                                      .lPixel = true});
  // The TBitmap serves only as the wrapper: its own window is destroyed and the web window's
  // handle takes its place. If INCRUSTA_WEB fails, the page is returned with a null hWnd.
  if (page->hWnd) DestroyWindow(page->hWnd);
  page->hWnd = INCRUSTA_WEB(oWnd.hWnd, cUrl, nLeft, nTop, width, height);
  return page;
}

// Works on the extended style, while QUITARESTILOEX works on the plain style, so go by the index
// and not by the name. Bits not in nBits stay as they are.
void QUITARESTILO2(HWND hWnd, LONG_PTR nBits) {
  SetWindowLongPtrA(hWnd, GWL_EXSTYLE, GetWindowLongPtrA(hWnd, GWL_EXSTYLE) & ~nBits);
}

void QUITARESTILOEX(HWND hWnd, LONG_PTR nBits) {
  SetWindowLongPtrA(hWnd, GWL_STYLE, GetWindowLongPtrA(hWnd, GWL_STYLE) & ~nBits);
}

// Registration has a second effect when this is the registry that xb::Functions() returns: each
// name added also becomes one a desktop action may call, with plain arguments.
void RegisterDashboardFunctions(xb::FunctionRegistry& registry) {
  registry.Register("DASHBOARD", [](std::span<const xb::Value>) {
    DASHBOARD();
    return xb::Value();
  });
  registry.Register("GODASHBOARD", [](std::span<const xb::Value>) {
    // Expressions get the number 1 or 0 here, not a logical value.
    return xb::Value(GODASHBOARD() ? 1.0 : 0.0);
  });
  registry.Register("SETLOOK2010KEYS", [](std::span<const xb::Value>) {
    SETLOOK2010KEYS();
    return xb::Value();
  });
  registry.Register("CLEARLOOK2010KEYS", [](std::span<const xb::Value>) {
    CLEARLOOK2010KEYS();
    return xb::Value();
  });
  registry.Register("RELOADDSH", [](std::span<const xb::Value> args) {
    std::optional<std::string> caption;
    // An argument that is not text counts as absent, so the selected shortcut's caption is used.
    if (!args.empty() && args[0].IsText()) caption = args[0].AsText();
    RELOADDSH(caption);
    return xb::Value(0.0);
  });
  registry.Register("CAMBIAREMPRESADASHBOARD", [](std::span<const xb::Value> args) {
    CAMBIAREMPRESADASHBOARD(DashArgText(args, 0));
    return xb::Value();
  });
  registry.Register("LLOADINGDSH",
                    [](std::span<const xb::Value>) { return xb::Value(LLOADINGDSH()); });
  registry.Register("DASHBOARDNAME", [](std::span<const xb::Value> args) {
    std::optional<std::string> name;
    if (!args.empty() && args[0].IsText()) name = args[0].AsText();
    return xb::Value(DASHBOARDNAME(name));
  });
  registry.Register("CGETCODEPANEL",
                    [](std::span<const xb::Value>) { return xb::Value(CGETCODEPANEL()); });
  registry.Register("ODASHBOARD", [](std::span<const xb::Value>) {
    const auto host = ODASHBOARD();
    // Each call wraps the host in a new object, so two results are different objects over the same
    // host. Without a host the answer is NIL.
    return host ? xb::Value(xb::ObjectPtr(std::make_shared<DashboardObject>(host))) : xb::Value();
  });
  // These names answer a fixed 0 and do no work, so expressions that mention them still evaluate.
  for (const char* zero : {"UNLOCKDASHBOARD", "CONFIGDSH"}) {
    registry.Register(zero, [](std::span<const xb::Value>) { return xb::Value(0.0); });
  }
  // This and the next two are fixed answers too: no panel, favourites present, but NIL as the
  // favourites object.
  registry.Register("LEXISTEPANEL", [](std::span<const xb::Value>) { return xb::Value(false); });
  registry.Register("LEXISTEFAVORITOS", [](std::span<const xb::Value>) { return xb::Value(true); });
  registry.Register("OGETFAVORITOS", [](std::span<const xb::Value>) { return xb::Value(); });
  registry.Register("WAITRUNEX", [](std::span<const xb::Value> args) {
    // Without a numeric second argument the program is shown but not activated, so the focus stays
    // where it is.
    const int show =
        args.size() > 1 && args[1].IsNumber() ? static_cast<int>(args[1].NumberOr(0)) : SW_SHOWNA;
    return xb::Value(WAITRUNEX(DashArgText(args, 0), show));
  });
}

}  // namespace desktop
