// The message-box wrappers and the real boxes behind the kit's box seam.
#include "controls/message_box.h"

#include <vector>

#include "controls/alert.h"
#include "xbase/conversions.h"
#include "xbase/registry.h"

namespace controls {
namespace {

// Boxes of six kinds take one path: an MSG function packs its kind, text and title into a
// kit::BoxRequest and hands it to whatever stands behind the kit::MessageBoxes seam.
// InstallMessageBoxes puts AlertBoxes there, which takes the buttons and icon from ShapeOf and
// passes them to ShowAlert. The functions called by name turn their value into text first and then
// go the same way.
struct KindShape {
  std::vector<std::string> buttons;
  int nIcon;
};

KindShape ShapeOf(kit::BoxKind kind) {
  switch (kind) {
    case kit::BoxKind::Stop:
      return {{"Aceptar"}, 1};
    case kit::BoxKind::Alert:
      return {{"Aceptar"}, 3};
    case kit::BoxKind::Info:
      return {{"Aceptar"}, 4};
    case kit::BoxKind::YesNo:
      return {{"&Sí", "&No"}, 2};
    case kit::BoxKind::RetryCancel:
      return {{"&Reintentar", "Cancelar"}, 2};
    case kit::BoxKind::NoYes:
      return {{"&No", "&Sí"}, 2};
  }
  // Reached by a value without a case above; such a box gets the shape of a Stop box.
  return {{"Aceptar"}, 1};
}

// The text of a box called by name: any value as text, nothing as "".
std::string TextOf(const xb::Value& uText) { return uText.IsNil() ? "" : xb::CValToChar(uText); }

double MsgStopByName(xb::Value t, std::optional<std::string> c) { return MSGSTOP(TextOf(t), c); }
double MsgAlertByName(xb::Value t, std::optional<std::string> c) { return MSGALERT(TextOf(t), c); }
void MsgInfoByName(xb::Value t, std::optional<std::string> c) { MSGINFO(TextOf(t), c); }
bool MsgYesNoByName(xb::Value t, std::optional<std::string> c) { return MSGYESNO(TextOf(t), c); }
bool MsgRetryCancelByName(xb::Value t, std::optional<std::string> c) {
  return MSGRETRYCANCEL(TextOf(t), c);
}
bool MsgNoYesByName(xb::Value t, std::optional<std::string> c) { return MSGNOYES(TextOf(t), c); }

// A box of the product's own: its text may break lines with ";".
int ProductBox(kit::BoxKind kind, const std::string& cText,
               const std::optional<std::string>& cTitle) {
  return kit::Seam<kit::MessageBoxes>::Get().Show(
      kit::BoxRequest{.kind = kind, .text = cText, .title = cTitle, .semicolon_breaks = true});
}

}  // namespace

// An absent title becomes the kind's default title, but a title given as an empty string is kept,
// because value_or replaces only a missing one.
int AlertBoxes::Show(const kit::BoxRequest& request) {
  KindShape shape = ShapeOf(request.kind);
  return ShowAlert(request.text, std::move(shape.buttons),
                   request.title.value_or(kit::DefaultBoxTitle(request.kind)), shape.nIcon,
                   request.semicolon_breaks);
}

// Built on the first call and kept until the program ends, so the pointer given to the seam stays
// valid.
AlertBoxes& SystemBoxes() {
  static AlertBoxes boxes;
  return boxes;
}

void InstallMessageBoxes() { kit::Seam<kit::MessageBoxes>::Install(&SystemBoxes()); }

int MSGSTOP(const std::string& cText, const std::optional<std::string>& cTitle) {
  return ProductBox(kit::BoxKind::Stop, cText, cTitle);
}

int MSGALERT(const std::string& cText, const std::optional<std::string>& cTitle) {
  return ProductBox(kit::BoxKind::Alert, cText, cTitle);
}

void MSGINFO(const std::string& cText, const std::optional<std::string>& cTitle) {
  ProductBox(kit::BoxKind::Info, cText, cTitle);
}

// Only an answer of 1 counts as true; 0 and 2 both give false.
bool MSGYESNO(const std::string& cText, const std::optional<std::string>& cTitle) {
  return ProductBox(kit::BoxKind::YesNo, cText, cTitle) == 1;
}

bool MSGRETRYCANCEL(const std::string& cText, const std::optional<std::string>& cTitle) {
  return ProductBox(kit::BoxKind::RetryCancel, cText, cTitle) == 1;
}

bool MSGNOYES(const std::string& cText, const std::optional<std::string>& cTitle) {
  return ProductBox(kit::BoxKind::NoYes, cText, cTitle) == 1;
}

// The ByName versions are registered rather than the MSG functions themselves, since those need a
// string while a caller by name may pass any value or nil.
void RegisterMessageBoxFunctions(xb::FunctionRegistry& registry) {
  registry.Add("MSGSTOP", &MsgStopByName);
  registry.Add("MSGALERT", &MsgAlertByName);
  registry.Add("MSGINFO", &MsgInfoByName);
  registry.Add("MSGYESNO", &MsgYesNoByName);
  registry.Add("MSGRETRYCANCEL", &MsgRetryCancelByName);
  registry.Add("MSGNOYES", &MsgNoYesByName);
}

}  // namespace controls
