// ScriptedDialogs: common dialogs that record each request and answer as scripted (unset: the
// user cancelled), showing nothing.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kit/common_dialogs.h"

namespace kit::testing {

// Each method stores its request before it returns the matching answer field, so a test sets the
// answer first and reads the request list afterwards. Answers are not used up: file = "a.txt" is
// given to every AskFile call until the test changes or resets it.
class ScriptedDialogs final : public CommonDialogs {
 public:
  std::optional<std::string> file;
  std::optional<std::string> folder;
  std::optional<COLORREF> colour;
  std::optional<FontChoice> font;

  std::optional<std::string> AskFile(const FileDialogRequest& request) override {
    fileRequests.push_back(request);
    return file;
  }
  std::optional<std::string> AskFolder(const FolderDialogRequest& request) override {
    folderRequests.push_back(request);
    return folder;
  }
  // Keeps only the colour the caller proposes; the window argument is not recorded.
  std::optional<COLORREF> AskColour(HWND, COLORREF nColor) override {
    colourRequests.push_back(nColor);
    return colour;
  }
  std::optional<FontChoice> AskFont(const FontDialogRequest& request) override {
    fontRequests.push_back(request);
    return font;
  }
  // Answers nullptr whatever the request, so there is no answer field to set for it.
  HWND OpenFind(const FindDialogRequest& request) override {
    findRequests.push_back(request);
    return nullptr;
  }

  std::vector<FileDialogRequest> fileRequests;
  std::vector<FolderDialogRequest> folderRequests;
  std::vector<COLORREF> colourRequests;
  std::vector<FontDialogRequest> fontRequests;
  std::vector<FindDialogRequest> findRequests;
};

}  // namespace kit::testing
