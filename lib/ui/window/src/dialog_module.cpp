// The dialogs' module functions: the shared hollow brush, the screen class, the freeing of the
// bitmap caches, the resource renaming list and the VBX calls.
#include <windows.h>

#include <vector>

#include "kit/dll_function.h"
#include "kit/gdi_objects.h"
#include "kit/screen_metrics.h"
#include "window/tdialog.h"

namespace window {
namespace {

// Built on first use and shared by all dialogs; it stays empty until GETFONDO meets a dialog that
// is not classic.
std::shared_ptr<kit::TBrush>& HollowBrush() {
  static std::shared_ptr<kit::TBrush> brush;
  return brush;
}

std::vector<std::function<void()>>& Freers() {
  static std::vector<std::function<void()>> freers;
  return freers;
}

DialogNames& Names() {
  static DialogNames names;
  return names;
}

}  // namespace

void GETFONDO(const TDialog& oDlg) {
  if (!oDlg.lClassic && !HollowBrush()) HollowBrush() = kit::TBrush::New("NULL");
}

// The handle still belongs to the shared brush, so callers must not delete it; it is null before
// GETFONDO and after RELEASEFONDO.
HBRUSH GETTRANSP() { return HollowBrush() ? HollowBrush()->hBrush() : nullptr; }

void RELEASEFONDO() { HollowBrush().reset(); }

// Both limits are exclusive: a width of 1920 gives 1, 1000 gives 2, and 700 gives 3.
int NRES() {
  const int width = kit::SystemMetric(SM_CXSCREEN);
  if (width > 1000) return 1;
  if (width > 700) return 2;
  return 3;
}

void OnXResAllFree(std::function<void()> fFree) { Freers().push_back(std::move(fFree)); }

// Runs the functions in the order they were registered and keeps them for the next call. None may
// call OnXResAllFree meanwhile, as growing the vector would invalidate this loop.
void XRESALLFREE() {
  for (const auto& free : Freers()) free();
}

DialogNames GETDLGNAMES() { return Names(); }
void SetDialogNames(DialogNames aNames) { Names() = std::move(aNames); }

bool VBXINIT(HINSTANCE hInstance, const std::string& cPath) {
  const kit::DllFunction<bool(HINSTANCE, std::string)> init(kVbxDialogsDll, "VbxInit");
  // A call that yields no value counts as a failed start.
  return init(hInstance, cPath).value_or(false);
}

bool VBXINITDIALOG(HWND hWnd, HINSTANCE hResources, const std::string& cResName) {
  const kit::DllFunction<bool(HWND, HINSTANCE, std::string)> init(kVbxDialogsDll, "VbxInitDialog");
  return init(hWnd, hResources, cResName).value_or(false);
}

bool VBXTERM(const std::string& cDll) {
  const kit::DllFunction<void()> term(cDll, "VbxTerm");
  return term();
}

}  // namespace window
