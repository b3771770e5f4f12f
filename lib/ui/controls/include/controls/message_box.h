// The system's message boxes: MSGSTOP, MSGALERT, MSGINFO, MSGYESNO, MSGRETRYCANCEL and MSGNOYES,
// and the boxes that stand behind the kit's box seam. The wrappers go through the seam, so that
// library code and these functions show the same boxes and tests record them all; the program
// installs the real boxes (_ALERT) at start with InstallMessageBoxes.
#pragma once

#include <optional>
#include <string>

#include "kit/message_boxes.h"
#include "xbase/registry_fwd.h"

namespace controls {

// The real boxes: each kind shown through _ALERT with its buttons, icon and default title.
class AlertBoxes final : public kit::MessageBoxes {
 public:
  int Show(const kit::BoxRequest& request) override;
};

// The process's AlertBoxes.
AlertBoxes& SystemBoxes();
// Installs SystemBoxes() behind the kit's box seam (called once when a program starts).
void InstallMessageBoxes();

// "Aceptar", stop icon; answers the button number (1 pressed, 0 closed).
int MSGSTOP(const std::string& cText, const std::optional<std::string>& cTitle = {});
// "Aceptar", exclamation icon; answers the button number.
int MSGALERT(const std::string& cText, const std::optional<std::string>& cTitle = {});
// "Aceptar", information icon.
void MSGINFO(const std::string& cText = "", const std::optional<std::string>& cTitle = {});
// "&Sí", "&No": true when "&Sí" was pressed.
bool MSGYESNO(const std::string& cText, const std::optional<std::string>& cTitle = {});
// "&Reintentar", "Cancelar": true when "&Reintentar" was pressed.
bool MSGRETRYCANCEL(const std::string& cText, const std::optional<std::string>& cTitle = {});
// "&No", "&Sí": true when the first button, "&No", was pressed.
bool MSGNOYES(const std::string& cText, const std::optional<std::string>& cTitle = {});

// Registers MSGSTOP, MSGALERT, MSGINFO, MSGYESNO, MSGRETRYCANCEL and MSGNOYES for stored
// expressions; called by name they take any value as the text (converted as CVALTOCHAR does).
void RegisterMessageBoxFunctions(xb::FunctionRegistry& registry);

}  // namespace controls
