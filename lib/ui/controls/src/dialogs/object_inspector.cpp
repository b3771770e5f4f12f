/*
 * Shows the contents of an array or a saved window object in a list and lets the user drill into
 * nested ones. InspectorLines turns a value into lines, each pairing the text shown with the value
 * behind it; Inspect puts the texts in a list box and, on a double click, calls itself with the
 * value of that line. OINSPECT, OINSPECT2 and the installed DialogInspector all lead to Inspect.
 */
#include "controls/object_inspector.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "controls/tsay.h"
#include "kit/seam.h"
#include "stock/tlistbox.h"
#include "window/links.h"
#include "window/tdialog.h"
#include "window/tget.h"
#include "window/window_persistence.h"
#include "xbase/conversions.h"

namespace controls {
namespace {

// Texts and memos share the letter C; a value that matches none of the tests gets U.
std::string TypeLetter(const xb::Value& v) {
  if (v.IsArray()) return "A";
  if (v.IsObject()) return "O";
  if (v.IsText() || v.IsMemo()) return "C";
  if (v.IsNumber()) return "N";
  if (v.IsDate()) return "D";
  if (v.IsLogical()) return "L";
  return "U";
}

// Containers are shown by a marker or class name, since their contents are for the next level. An
// object value may hold a null pointer, which reads as NIL.
std::string Shown(const xb::Value& v) {
  if (v.IsArray()) return "{ ... }";
  if (v.IsObject()) return v.AsObject() ? v.AsObject()->ClassName() : "NIL";
  return xb::CValToChar(v);
}

bool IsPasswordField(window::SavedObject& object) {
  auto* get = dynamic_cast<window::TGet*>(&object);
  return get != nullptr && get->lPassword;
}

void Inspect(const xb::Value& xValue, window::TWindow* oOwner);

}  // namespace

// Drops the leading lower-case letters of a name: nTop gives Top and cCaption gives Caption. A
// name with no such prefix, or made up of lower-case letters alone, is returned whole, so the
// result is empty only for an empty name.
std::string CCHR2DATA(const std::string& cName) {
  size_t i = 0;
  while (i < cName.size() && std::islower(static_cast<unsigned char>(cName[i]))) ++i;
  return i > 0 && i < cName.size() ? cName.substr(i) : cName;
}

std::vector<InspectorLine> InspectorLines(const xb::Value& xValue) {
  std::vector<InspectorLine> lines;
  if (xValue.IsArray()) {
    // Array elements have no name, so their lines carry just the shown text, without the name
    // column and type letter.
    for (const xb::Value& element : *xValue.AsArray()) lines.push_back({Shown(element), element});
    return lines;
  }
  const std::shared_ptr<window::SavedObject> w = window::SavedOf(xValue);
  // A value that is neither an array nor a saved object has no lines.
  if (!w) return lines;
  const bool secret = IsPasswordField(*w);
  std::vector<std::string> seen;
  // Climbs from the object's own class to its ancestors, ending at a class without a parent or one
  // that is not registered. The derived class comes first, so its properties head the list.
  for (const window::SavedClassInfo* info = window::FindSavedClass(w->ClassName()); info != nullptr;
       info = info->cParent.empty() ? nullptr : window::FindSavedClass(info->cParent)) {
    for (const window::SavedProperty& p : info->aAccessors) {
      // A name already listed by a derived class is skipped in its ancestors. A property without a
      // getter is not marked as seen, so an ancestor's readable one of the same name can still
      // appear.
      if (std::find(seen.begin(), seen.end(), p.cName) != seen.end() || !p.get) continue;
      seen.push_back(p.cName);
      xb::Value value = p.get(*w);
      std::string text = Shown(value);
      if (secret && (value.IsText() || value.IsMemo())) {
        // A password field's text stays hidden, here and one level down.
        text = std::string(8, '*');
        // The value is dropped too, because it is stored in the line and would be reachable by a
        // double click. The type letter below is then taken from this emptied value.
        value = xb::Value();
      }
      std::string name = CCHR2DATA(p.cName);
      // Pads to 17 characters so the next column lines up: Top gets 14 spaces. Longer names are
      // not cut.
      if (name.size() < 17) name.append(17 - name.size(), ' ');
      lines.push_back({name + "\t" + TypeLetter(value) + " " + text, value});
    }
  }
  return lines;
}

std::string InspectorTitle(const xb::Value& xValue) {
  const std::shared_ptr<window::SavedObject> w = window::SavedOf(xValue);
  return w ? w->ClassName() : std::string();
}

namespace {

void Inspect(const xb::Value& xValue, window::TWindow* oOwner) {
  const std::vector<InspectorLine> lines = InspectorLines(xValue);
  window::DialogArgs d;
  d.lPixels = true;
  d.nTop = 10;
  d.nLeft = 10;
  d.nBottom = 400;
  d.nRight = 400;
  d.cCaption = InspectorTitle(xValue);
  d.oWnd = oOwner;
  auto dlg = window::TDialog::New(d);
  // Shared by the list's set-get block and its change handler: the first stores the selection, the
  // second copies it to the label.
  auto chosen = std::make_shared<xb::Value>(xb::Value(""));
  auto say = TSay::New(
      {.nRow = 10, .nCol = 10, .oWnd = dlg.get(), .lPixel = true, .nWidth = 150, .nHeight = 22});
  std::vector<std::string> items;
  for (const InspectorLine& line : lines) items.push_back(line.cText);
  std::shared_ptr<stock::TListBox> list;
  window::TDialog* self = dlg.get();
  // The double-click handler captures list by reference because the pointer is still null while
  // the arguments are built. This holds as long as the handler runs before Inspect returns.
  list =
      stock::TListBox::New({.nRow = 58,
                            .nCol = 10,
                            .bSetGet =
                                [chosen](std::optional<xb::Value> v) {
                                  if (v) *chosen = *v;
                                  return *chosen;
                                },
                            .aItems = items,
                            .nWidth = 150,
                            .nHeight = 90,
                            .bChange = [say, chosen](std::optional<int>, std::optional<LPARAM>,
                                                     window::TControl*) { say->SetText(*chosen); },
                            .oWnd = dlg.get(),
                            .lPixel = true,
                            .bLDblClicked =
                                [&list, lines, self](int, int, WPARAM) {
                                  // GetPos counts from 1, so position 3 is lines[2]. Zero or a
                                  // position past the end is ignored.
                                  const int at = list ? list->GetPos() : 0;
                                  if (at < 1 || at > static_cast<int>(lines.size())) return;
                                  const xb::Value& value =
                                      lines[static_cast<size_t>(at - 1)].xValue;
                                  // Plain values have nothing further to open.
                                  if (!value.IsArray() && !window::SavedOf(value)) return;
                                  Inspect(value, self);
                                }});
  dlg->Activate(window::DialogActivateArgs{});
}

class DialogInspector final : public window::InspectorLink {
 public:
  void Open(window::TWindow& w) override {
    // shared_from_this needs the window to be owned by a shared_ptr already.
    OINSPECT(window::WindowValue(w.shared_from_this()), &w);
  }
};

}  // namespace

void OINSPECT(const xb::Value& xValue, window::TWindow* oOwner) { Inspect(xValue, oOwner); }
// The second level is the same dialog; its double click opens the first again.
void OINSPECT2(const xb::Value& xValue, window::TWindow* oOwner) { Inspect(xValue, oOwner); }

void InstallInspector() {
  static DialogInspector inspector;
  kit::Seam<window::InspectorLink>::Install(&inspector);
}

}  // namespace controls
