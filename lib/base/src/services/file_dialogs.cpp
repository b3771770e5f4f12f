/*
 * Asks the user for a file or folder and returns the chosen path, or "" when there is none.
 * CGETFILEEX and CGETFOLDEREX first settle the starting place, then choose between two families of
 * dialogs: the classic ones reached through kit, and the W7 functions, which call entries of
 * Dialvern.dll. Both the Windows version and the starting place decide that choice. The
 * registration at the end makes five of the functions callable by name and fills in defaults for
 * omitted arguments.
 */
#include "base/file_dialogs.h"

#include <windows.h>

#include "process/call_args.h"
#include "kit/common_dialogs.h"
#include "kit/dll_function.h"
#include "xbase/file_services.h"
#include "xbase/registry.h"
#include "xbase/text_functions.h"

namespace base {
namespace {

// Size of the buffer handed to the DLL, which is not told this number; its last byte is kept for
// the terminator, so a path can have at most 499 characters.
constexpr size_t kAnswerBytes = 500;

// A real starting folder, or the computer's drives when it is not an existing folder.
std::string StartingPlace(const std::string& folder) {
  return !folder.empty() && xb::FolderExists(folder) ? folder : kComputerFolder;
}

// The DLL dialogs are used only when Windows is not classic and the search starts at the
// computer's drives. An existing starting folder therefore leads to the classic dialogs on every
// Windows version.
bool UseClassicDialogs(const std::string& place) {
  return ClassicWindows() || place != kComputerFolder;
}

std::string FileEntry(const char* entry, const std::string& title, const std::string& folder,
                      const std::string& name, const std::string& filter, int filter_index) {
  // Zeroed beforehand, so an entry that writes nothing leaves an empty answer.
  char answer[kAnswerBytes] = {};
  const kit::DllFunction<void(std::string, std::string, std::string, std::string, int32_t, char*)>
      dialog("Dialvern.dll", entry, kit::DllFailure::Silent);
  if (!dialog(title, folder, name, filter, filter_index, answer)) return "";
  // Ends the text inside the buffer even if the entry filled it completely.
  answer[kAnswerBytes - 1] = '\0';
  return answer;
}

std::string ShellBrowser(const std::string& title, const std::string& initial, UINT flags) {
  return kit::AskFolder({.hOwner = GetActiveWindow(),
                         .cTitle = title,
                         .cInitialDir = initial,
                         .nFlags = flags})
      .value_or("");
}

}  // namespace

// Both version parts must pass: 5.1 gives true, while 6.1 and 10.0 fail on the major number. When
// the version cannot be read the answer is false.
bool ClassicWindows() {
  OSVERSIONINFOA version{};
  // GetVersionExA requires the structure's size to be set before the call and fails without it.
  version.dwOSVersionInfoSize = sizeof version;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  if (!GetVersionExA(&version)) return false;
#pragma GCC diagnostic pop
  return version.dwMajorVersion <= 5 && version.dwMinorVersion <= 2;
}

std::string CGETFILEEX(const FileChoice& choice) {
  std::string filter = xb::AllTrim(choice.filter.empty() ? "*.*" : choice.filter);
  // A bare pattern gets a label in front: "*.pdf" becomes "Ficheros ( *.pdf ) | *.pdf". A filter
  // that does not start with "*." is taken as already labelled and passes unchanged.
  if (filter.rfind("*.", 0) == 0) filter = "Ficheros ( " + filter + " ) | " + filter;
  const std::string place = StartingPlace(choice.initial_folder);
  if (!UseClassicDialogs(place)) {
    return choice.save ? W7CGETFILESAVE(choice.title, place, choice.default_name, filter,
                                        choice.filter_index)
                       : W7CGETFILEOPEN(choice.title, place, choice.default_name, filter,
                                        choice.filter_index);
  }
  // The folder must exist in both cases. Opening also demands an existing file, whereas saving
  // allows a new name and hides the read-only box.
  const DWORD flags =
      OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | (choice.save ? OFN_HIDEREADONLY : OFN_FILEMUSTEXIST);
  return kit::AskFile({.hOwner = GetActiveWindow(),
                       .cFilter = filter,
                       .cTitle = choice.title,
                       .nFilterIndex = choice.filter_index,
                       .cInitialDir = place,
                       .cDefaultName = choice.default_name,
                       .lSave = choice.save,
                       .nFlags = flags})
      .value_or("");
}

std::string CGETFOLDEREX(const std::string& title, const std::string& initial_folder) {
  const std::string place = StartingPlace(initial_folder);
  // The place is already an existing folder or the computer folder, so CGETFOLDER's own fallback
  // for an empty folder is not needed on this path.
  return UseClassicDialogs(place) ? CGETFOLDER(title, place) : W7OPENAFOLDER(title, place);
}

std::string W7CGETFILEOPEN(const std::string& title, const std::string& folder,
                           const std::string& name, const std::string& filter, int filter_index) {
  return FileEntry("QZOpenFileName", title, folder, name, filter, filter_index);
}

std::string W7CGETFILESAVE(const std::string& title, const std::string& folder,
                           const std::string& name, const std::string& filter, int filter_index) {
  return FileEntry("QZSaveFileName", title, folder, name, filter, filter_index);
}

std::string W7OPENAFOLDER(const std::string& title, const std::string& folder) {
  char answer[kAnswerBytes] = {};
  const kit::DllFunction<void(std::string, std::string, char*)> dialog(
      "Dialvern.dll", "OpenAFolder", kit::DllFailure::Silent);
  if (!dialog(title, folder, answer)) return "";
  answer[kAnswerBytes - 1] = '\0';
  return answer;
}

std::string CGETFOLDER(const std::string& title, const std::string& initial_folder) {
  // Only file-system folders, not below the domain, an edit box, the new dialog style.
  // A folder that does not exist selects the drives, as the computer folder does.
  return ShellBrowser(title, initial_folder.empty() ? kComputerFolder : initial_folder, 0x53);
}

// The value 3 keeps only the two lowest bits of the 0x53 used in CGETFOLDER: file-system folders,
// not below the domain. The edit box and the new style are left out, and no starting folder is
// given.
std::string CGETDIR(const std::string& title) { return ShellBrowser(title, "", 3); }
std::string QZCGETDIR(const std::string& title) { return ShellBrowser(title, "", 3); }

void RegisterFileDialogFunctions(xb::FunctionRegistry& registry) {
  registry.Register("CGETFILEEX", [](std::span<const xb::Value> args) -> xb::Value {
    // The positions are filter, title, filter index, folder, save, default name. A filter index
    // that is missing or not a number becomes 1.
    return CGETFILEEX({.filter = TextArgCopy(args, 0, "*.*"),
                       .title = TextArgCopy(args, 1),
                       .filter_index = args.size() > 2 && args[2].IsNumber()
                                           ? static_cast<int>(args[2].AsNumber())
                                           : 1,
                       .initial_folder = TextArgCopy(args, 3),
                       .save = args.size() > 4 && args[4].IsTrue(),
                       .default_name = TextArgCopy(args, 5)});
  });
  registry.Register("CGETFOLDEREX", [](std::span<const xb::Value> args) -> xb::Value {
    return CGETFOLDEREX(TextArgCopy(args, 0), TextArgCopy(args, 1));
  });
  registry.Register("CGETFOLDER", [](std::span<const xb::Value> args) -> xb::Value {
    // The default here is the current folder, whereas an empty string reaching CGETFOLDER selects
    // the computer's drives.
    return CGETFOLDER(TextArgCopy(args, 0), TextArgCopy(args, 1, ".\\"));
  });
  registry.Register("CGETDIR", [](std::span<const xb::Value> args) -> xb::Value {
    return CGETDIR(TextArgCopy(args, 0));
  });
  registry.Register("QZCGETDIR", [](std::span<const xb::Value> args) -> xb::Value {
    return QZCGETDIR(TextArgCopy(args, 0));
  });
}

}  // namespace base
