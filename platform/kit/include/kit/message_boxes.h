// The message-box seam: every box and question of the kit and the layers above goes through the
// installed MessageBoxes. The programs install the system's own boxes at start
// (controls::InstallMessageBoxes); until then plain Win32 boxes stand in. Tests record and answer.
#pragma once

#include <optional>
#include <string>

#include "kit/seam.h"

namespace kit {

// The kinds of box, each with fixed buttons: Stop, Alert, Info ("Aceptar"); YesNo ("Sí", "No");
// RetryCancel ("Reintentar", "Cancelar"); NoYes ("No", "Sí").
enum class BoxKind { Stop, Alert, Info, YesNo, RetryCancel, NoYes };

struct BoxRequest {
  BoxKind kind = BoxKind::Info;
  std::string text;
  std::optional<std::string> title;  // unset: the kind's default title
  // Line breaks are written "\n\r". The product's own texts (its box functions, its stored
  // expressions) may break lines with ";" as well; a text put together with values (a file name,
  // a code, a field's contents) shows every ";" of them as it is.
  bool semicolon_breaks = false;
};

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // Shows the box modally; answers the 1-based number of the button pressed, 0 when the box was
  // closed without a button.
  virtual int Show(const BoxRequest& request) = 0;
  static MessageBoxes& Production();
};

// The default title of a kind when the caller gives none ("Información" or "Atención").
std::string DefaultBoxTitle(BoxKind kind);

// Shorthands over the installed boxes.
int ShowBox(BoxKind kind, const std::string& text, std::optional<std::string> title = {});
// True when the first button ("Sí", "Reintentar", "No" for NoYes) was pressed.
bool AskBox(BoxKind kind, const std::string& text, std::optional<std::string> title = {});

}  // namespace kit
