// A modal dialog from the program's resources run by small handlers: the base's own dialogs.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kit/dialogs.h"
#include "kit/event_target.h"
#include "kit/font.h"
#include "kit/gdi_object.h"

namespace base {

// The text colours of the base's question dialogs.
constexpr COLORREF kDarkBlue = 8388608;
constexpr COLORREF kDarkRed = 128;

class ResourceDialog final : public kit::EventTarget {
 public:
  // At WM_INITDIALOG, after the default font was given to the dialog and its controls.
  std::function<void(HWND)> on_init;
  // A command (button or menu id); answer true when handled.
  std::function<bool(HWND, int)> on_command;

  // Text colours of labels, by control id.
  std::map<int, COLORREF> text_colours;
  // Controls that take a font of their own instead of the default one.
  std::vector<int> own_font_controls;
  std::shared_ptr<kit::TFont> own_font;
  // A bitmap of the program's resources shown in a picture control: {control id, resource name}.
  int picture_control = 0;
  std::string picture;

  kit::Answer HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) override;

 private:
  void Initiate(HWND hDlg);

  HWND hDlg_ = nullptr;
  std::shared_ptr<kit::TFont> font_;
  kit::OwnedBitmap bitmap_;  // the picture shown, the dialog's while it lives
};

// The texts of the labels, by control id: set when the dialog opens.
using LabelTexts = std::vector<std::pair<int, std::string>>;
void SetLabels(HWND hDlg, const LabelTexts& labels);

// A question in a dialog of the program's resources: true when the user closed it with `yes`,
// false with `no` or when it was closed otherwise (the window's close box, Escape).
bool AskResourceDialog(const kit::ResourceName& name, std::shared_ptr<ResourceDialog> dialog,
                       int yes, int no);

// Runs the dialog modally over the active window; its end code, or -1 when the resource is
// missing.
INT_PTR RunResourceDialog(const kit::ResourceName& name, std::shared_ptr<ResourceDialog> dialog);

// Whether a check box is ticked, and ticking it.
bool IsTicked(HWND hDlg, int id);
void SetTicked(HWND hDlg, int id, bool ticked);

}  // namespace base
