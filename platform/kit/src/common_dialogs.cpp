/*
 * Shows the Windows file, folder, colour, font and find dialogs behind the CommonDialogs
 * interface. The free functions at the end forward to whatever Seam<CommonDialogs> supplies, and
 * Win32Dialogs is the implementation that fills the Windows structures from a request. The first
 * four dialogs block until closed and give nullopt when nothing was chosen. The find dialog is
 * modeless: it returns its window at once, and its state stays in OpenFindState while it is used.
 */
#include "kit/common_dialogs.h"

#include <objbase.h>

#include <memory>
#include <string_view>
#include <vector>

namespace kit {
namespace {

// Strips spaces but not tabs, and returns a view into the given text, which must outlive it. Text
// of spaces alone gives an empty view.
std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The folder browser selects its initial folder once it has started.
int CALLBACK BrowseCallback(HWND hBrowser, UINT nMsg, LPARAM, LPARAM data) {
  // The data is the address of the initial folder's string, handed over by AskFolder through
  // lParam.
  if (nMsg != BFFM_INITIALIZED || data == 0) return 0;
  const auto* initial = reinterpret_cast<const std::string*>(data);
  const DWORD attributes = GetFileAttributesA(initial->c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    // TRUE says that the last argument is a path; the FALSE below says that it is an item list.
    SendMessageA(hBrowser, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(initial->c_str()));
    return 0;
  }
  // The initial folder does not exist or is a file, so the drives are selected instead. The item
  // list is allocated for this call and has to be freed here.
  LPITEMIDLIST drives = nullptr;
  if (SUCCEEDED(SHGetSpecialFolderLocation(hBrowser, CSIDL_DRIVES, &drives))) {
    SendMessageA(hBrowser, BFFM_SETSELECTIONA, FALSE, reinterpret_cast<LPARAM>(drives));
    CoTaskMemFree(drives);
  }
  return 0;
}

// COM for the length of a call (the folder browser's new style needs it); balanced when the
// call initialised it, also when it was initialised already (S_FALSE).
class ComScope {
 public:
  // Initialising fails on a thread that already runs COM in another mode; there is then nothing to
  // balance.
  ComScope() : initialised_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
  ~ComScope() {
    if (initialised_) CoUninitialize();
  }
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;

 private:
  bool initialised_;
};

// The one find dialog and the structure it reads and writes while it is open.
struct FindState {
  // Points into findWhat, so both must live, unmoved, as long as the dialog.
  FINDREPLACEA data{};
  std::vector<char> findWhat;
  HWND hDialog = nullptr;
};

std::unique_ptr<FindState>& OpenFindState() {
  static std::unique_ptr<FindState> state;
  return state;
}

struct Win32Dialogs final : CommonDialogs {
  std::optional<std::string> AskFile(const FileDialogRequest& request) override {
    const std::string filter = FileDialogFilter(request.cFilter);
    // The buffer carries the default name in and the chosen path out. The copy stops one byte
    // short of the end, so a zero always follows a long default name.
    std::vector<char> file(MAX_PATH * 4, '\0');
    request.cDefaultName.copy(file.data(), file.size() - 1);
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = request.hOwner;
    ofn.lpstrFilter = filter.c_str();
    ofn.nFilterIndex = static_cast<DWORD>(request.nFilterIndex);
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = static_cast<DWORD>(file.size());
    ofn.lpstrInitialDir = request.cInitialDir.empty() ? nullptr : request.cInitialDir.c_str();
    ofn.lpstrTitle = request.cTitle.empty() ? nullptr : request.cTitle.c_str();
    ofn.Flags = request.nFlags;
    const BOOL chosen = request.lSave ? GetSaveFileNameA(&ofn) : GetOpenFileNameA(&ofn);
    // Cancelling and a failure of the dialog both end here.
    if (!chosen) return std::nullopt;
    return std::string(file.data());
  }

  std::optional<std::string> AskFolder(const FolderDialogRequest& request) override {
    // Declared first so that COM is left after the browser has closed and its item list has been
    // freed.
    const ComScope com;
    BROWSEINFOA info{};
    info.hwndOwner = request.hOwner;
    info.lpszTitle = request.cTitle.c_str();
    info.ulFlags = request.nFlags;
    if (!request.cInitialDir.empty()) {
      info.lpfn = BrowseCallback;
      // The address of the request's own string is enough, because the browser closes before this
      // method returns.
      info.lParam = reinterpret_cast<LPARAM>(&request.cInitialDir);
    }
    LPITEMIDLIST chosen = SHBrowseForFolderA(&info);
    if (!chosen) return std::nullopt;
    char path[MAX_PATH]{};
    const BOOL converted = SHGetPathFromIDListA(chosen, path);
    CoTaskMemFree(chosen);
    // Some shell folders, such as virtual ones, have no path in the file system and count as no
    // choice.
    if (!converted) return std::nullopt;
    return std::string(path);
  }

  std::optional<COLORREF> AskColour(HWND hOwner, COLORREF nColor) override {
    // Static, so that the custom colours the user mixes are offered again at the next call.
    static COLORREF custom[16]{};
    CHOOSECOLORA cc{};
    cc.lStructSize = sizeof cc;
    cc.hwndOwner = hOwner;
    cc.rgbResult = nColor;
    cc.lpCustColors = custom;
    cc.Flags = CC_RGBINIT;
    if (!ChooseColorA(&cc)) return std::nullopt;
    return cc.rgbResult;
  }

  std::optional<FontChoice> AskFont(const FontDialogRequest& request) override {
    FontChoice choice;
    CHOOSEFONTA cf{};
    cf.lStructSize = sizeof cf;
    cf.hwndOwner = request.hOwner;
    cf.hDC = request.hPrinterDC;
    cf.lpLogFont = &choice.logFont;
    cf.Flags = request.nFlags;
    // The flag makes the dialog start from the given font; without it Windows ignores what logFont
    // holds on entry.
    if (request.logFont) {
      choice.logFont = *request.logFont;
      cf.Flags |= CF_INITTOLOGFONTSTRUCT;
    }
    cf.rgbColors = request.nColor;
    cf.nFontType = SCREEN_FONTTYPE;
    if (!ChooseFontA(&cf)) return std::nullopt;
    choice.nColor = cf.rgbColors;
    return choice;
  }

  HWND OpenFind(const FindDialogRequest& request) override {
    std::unique_ptr<FindState>& open = OpenFindState();
    // The old dialog still uses the old state, so it has to be gone before the assignment below
    // frees that state. The user may have closed it already, hence IsWindow.
    if (open && IsWindow(open->hDialog)) DestroyWindow(open->hDialog);
    auto state = std::make_unique<FindState>();
    // Room for 255 characters and a zero; a longer search text is cut.
    state->findWhat.assign(256, '\0');
    request.cFindWhat.copy(state->findWhat.data(), state->findWhat.size() - 1);
    state->data.lStructSize = sizeof state->data;
    state->data.hwndOwner = request.hOwner;
    state->data.Flags = request.nFlags;
    state->data.lpstrFindWhat = state->findWhat.data();
    state->data.wFindWhatLen = static_cast<WORD>(state->findWhat.size());
    // Windows keeps the address of data after this call returns. Moving the unique_ptr below
    // leaves the FindState itself where it is.
    state->hDialog = FindTextA(&state->data);
    open = std::move(state);
    return open->hDialog;
  }
};

}  // namespace

CommonDialogs& CommonDialogs::Production() {
  static Win32Dialogs dialogs;
  return dialogs;
}

// Turns "description | pattern" pairs into the zero-separated list that Windows expects. "Text |
// *.txt | All" gives Text, *.txt, All, All, each followed by a zero, and one more zero that ends
// the list.
std::string FileDialogFilter(const std::string& cFilter) {
  std::vector<std::string_view> parts;
  std::string_view rest = cFilter;
  while (true) {
    const size_t bar = rest.find('|');
    parts.push_back(Trimmed(rest.substr(0, bar)));
    if (bar == std::string_view::npos) break;
    rest.remove_prefix(bar + 1);
  }
  // Empty parts are dropped before pairing, so "A||B" pairs A with B, and a bar at the end adds no
  // entry.
  std::erase_if(parts, [](std::string_view p) { return p.empty(); });
  std::string filter;
  for (size_t i = 0; i < parts.size(); i += 2) {
    // A lone pattern (or a description without one) describes itself.
    const std::string_view pattern = i + 1 < parts.size() ? parts[i + 1] : parts[i];
    filter.append(parts[i]).push_back('\0');
    filter.append(pattern).push_back('\0');
  }
  filter.push_back('\0');
  return filter;
}

UINT FindDialogMessage() {
  // Registered once and then reused. The find dialog sends this message to its owner to report
  // what the user does.
  static const UINT message = RegisterWindowMessageA(FINDMSGSTRINGA);
  return message;
}

std::optional<std::string> AskFile(const FileDialogRequest& request) {
  return Seam<CommonDialogs>::Get().AskFile(request);
}
std::optional<std::string> AskFolder(const FolderDialogRequest& request) {
  return Seam<CommonDialogs>::Get().AskFolder(request);
}
std::optional<COLORREF> AskColour(HWND hOwner, COLORREF nColor) {
  return Seam<CommonDialogs>::Get().AskColour(hOwner, nColor);
}
std::optional<FontChoice> AskFont(const FontDialogRequest& request) {
  return Seam<CommonDialogs>::Get().AskFont(request);
}
HWND OpenFind(const FindDialogRequest& request) {
  return Seam<CommonDialogs>::Get().OpenFind(request);
}

}  // namespace kit
