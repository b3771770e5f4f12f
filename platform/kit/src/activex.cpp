/*
 * Hosts ActiveX controls in child windows through ATL's window class and calls their methods by
 * name. Loading and initialising atl.dll happens once, on first need, and both window creation and
 * method calls depend on its outcome. A call goes from the window handle to the hosted object's
 * IDispatch, then from the method name to its id, and reports any failure as false.
 */
#include "kit/activex.h"

#include <oaidl.h>
#include <oleauto.h>

#include <string>

namespace kit {
namespace {

using AtlAxWinInitFn = BOOL(WINAPI*)();
using AtlAxGetControlFn = HRESULT(WINAPI*)(HWND, IUnknown**);

// atl.dll stays loaded for the process: the host class lives in it.
struct AtlHost {
  HMODULE module = nullptr;
  AtlAxGetControlFn getControl = nullptr;
  bool ready = false;
};

const AtlHost& AtlHostLibrary() {
  // The outcome is kept for the life of the process, so a failed load is not tried again.
  static const AtlHost host = [] {
    AtlHost loaded;
    loaded.module = LoadLibraryA("atl.dll");
    if (!loaded.module) return loaded;
    const auto init = reinterpret_cast<AtlAxWinInitFn>(
        reinterpret_cast<void (*)()>(GetProcAddress(loaded.module, "AtlAxWinInit")));
    loaded.getControl = reinterpret_cast<AtlAxGetControlFn>(
        reinterpret_cast<void (*)()>(GetProcAddress(loaded.module, "AtlAxGetControl")));
    // Evaluated left to right: init runs only when both exports were found.
    loaded.ready = init && loaded.getControl && init();
    return loaded;
  }();
  return host;
}

// The length is passed explicitly, so the result counts no terminator; empty text returns early
// because MultiByteToWideChar rejects a length of 0.
std::wstring WideOfAnsi(const std::string& text) {
  if (text.empty()) return {};
  const int length =
      MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}

// The hosted object's IDispatch (released by the caller); nullptr without one.
IDispatch* HostedDispatch(HWND hWnd) {
  const AtlHost& host = AtlHostLibrary();
  if (!hWnd || !host.ready) return nullptr;
  IUnknown* unknown = nullptr;
  if (FAILED(host.getControl(hWnd, &unknown)) || !unknown) return nullptr;
  IDispatch* dispatch = nullptr;
  unknown->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch));
  // A successful QueryInterface took its own reference, so this one can go; on failure dispatch
  // stays nullptr.
  unknown->Release();
  return dispatch;
}

}  // namespace

bool ActiveXHostReady() { return AtlHostLibrary().ready; }

bool ActiveXDo(HWND hHost, const std::string& cMethod, const std::string& cArgument) {
  IDispatch* dispatch = HostedDispatch(hHost);
  if (!dispatch) return false;
  std::wstring name = WideOfAnsi(cMethod);
  LPOLESTR names[] = {name.data()};
  DISPID id = 0;
  bool done = false;
  if (SUCCEEDED(dispatch->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id))) {
    VARIANT argument;
    VariantInit(&argument);
    // One positional text argument is passed; VariantClear frees its BSTR whether or not Invoke
    // succeeds.
    argument.vt = VT_BSTR;
    argument.bstrVal = SysAllocString(WideOfAnsi(cArgument).c_str());
    DISPPARAMS params{&argument, nullptr, 1, 0};
    done = SUCCEEDED(dispatch->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params,
                                      nullptr, nullptr, nullptr));
    VariantClear(&argument);
  }
  dispatch->Release();
  return done;
}

TActiveX::TActiveX(HWND hParent, int nId, const RECT& rect, const std::string& cProgId)
    : cProgId_(cProgId) {
  if (!AtlHostLibrary().ready) return;
  // COM for the object on this (the GUI) thread; a thread already in COM keeps its mode.
  comEntered_ = SUCCEEDED(CoInitialize(nullptr));
  // The window text carries the ProgID from which ATL creates the control. The rectangle's edges
  // become a size: left 10 and right 110 give width 100.
  hWnd_ = CreateWindowExA(0, kActiveXHostClass, cProgId.c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                          rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                          hParent, reinterpret_cast<HMENU>(static_cast<intptr_t>(nId)),
                          GetModuleHandleA(nullptr), nullptr);
}

TActiveX::~TActiveX() {
  // The window goes before COM is left, since the hosted object lives in it. A destroyed parent
  // may already have taken it along, hence IsWindow.
  if (hWnd_ && IsWindow(hWnd_)) DestroyWindow(hWnd_);
  if (comEntered_) CoUninitialize();
}

bool TActiveX::HasObject() const {
  IDispatch* dispatch = HostedDispatch(hWnd_);
  if (!dispatch) return false;
  dispatch->Release();
  return true;
}

bool TActiveX::Do(const std::string& cMethod, const std::string& cArgument) const {
  return ActiveXDo(hWnd_, cMethod, cArgument);
}

}  // namespace kit
