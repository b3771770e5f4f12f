// The small boxes the panel's features show while they wait: the program's default font, and a
// borderless box 3 x 30 text units holding one line of text.
#pragma once

#include <memory>
#include <string>

namespace kit {
class TFont;
}
namespace window {
class TDialog;
}
namespace controls {
class TSay;
}

namespace services {

// The program's default font (face and size of the system's default GUI font).
std::shared_ptr<kit::TFont> ProgramDefaultFont();

// A borderless box, not yet shown, with its label (`width` pixels wide).
struct BorderlessBox {
  std::shared_ptr<kit::TFont> font;
  std::shared_ptr<window::TDialog> dialog;
  std::shared_ptr<controls::TSay> label;
};
BorderlessBox MakeBorderlessBox(const std::string& text, int width);

}  // namespace services
