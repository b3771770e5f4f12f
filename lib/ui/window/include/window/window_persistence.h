// Saving and loading window objects as records of bytes, every length and count a 2-byte
// little-endian number:
//   object record  "O" + length + class-name length + class name + member count + members
//   member entry   name length + name + an array record, an object record or a value entry
//   value entry    type letter ("C", "N", "L", "D") + length + the value as text
//   array record   "A" + length + element count + elements
// The classes and their properties are registered by name (TWINDOW here; each subclass registers
// itself beside its class). A record read back is untrusted input: every length is checked
// against what is left, only registered classes are created, unknown names and types are skipped
// and an event's text is kept as a name, never run.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "window/twindow.h"
#include "xbase/value.h"

namespace window {

// A property of a registered class: read as a value, assigned from one. Object-valued
// properties hold a window object through WindowValue.
struct WindowProperty {
  std::string cName;
  std::function<xb::Value(TWindow&)> get;
  std::function<void(TWindow&, const xb::Value&)> set;
};

struct WindowClassInfo {
  std::string cName;    // upper case, as ClassName() answers
  std::string cParent;  // the registered parent class ("" for TWINDOW)
  // A new object of the class as its New leaves it.
  std::function<std::shared_ptr<TWindow>()> factory;
  // The persisted property names in order (the class-wide aProperties) and the events with their
  // argument names (aEvents); empty lists take the parent's.
  std::vector<std::string> aProperties;
  std::vector<std::vector<std::string>> aEvents;
  // The class's own property accessors; a name not found here is looked up in the parent's.
  std::vector<WindowProperty> aAccessors;
};

// Registers (or replaces) a class.
void RegisterWindowClass(WindowClassInfo info);
// The registered class of that name (case-insensitive); nullptr when none.
const WindowClassInfo* FindWindowClass(std::string_view cName);

// A window object held in a value (a nested object member).
class WindowObject : public xb::Object {
 public:
  explicit WindowObject(std::shared_ptr<TWindow> oWnd) : oWnd(std::move(oWnd)) {}
  std::string ClassName() const override { return oWnd ? oWnd->ClassName() : "TWINDOW"; }
  std::shared_ptr<TWindow> oWnd;
};
xb::Value WindowValue(std::shared_ptr<TWindow> oWnd);
// The window object a value holds; nullptr for any other value.
std::shared_ptr<TWindow> WindowOf(const xb::Value& xValue);

// The array record of an array.
std::string ASAVE(const xb::Array& aArray);
// The array of an array record (from its "A"); unset when the record is malformed. Elements of
// unknown types are NIL.
std::optional<xb::Array> AREAD(std::string_view cRecord);
// The object of a record that starts at its class-name length: the registered class is created
// and loads the members; nullptr for an unknown class or a malformed record.
std::shared_ptr<TWindow> OREAD(std::string_view cData);
// The readable lines of an array's elements, each "::" + name + "[ i ] = " + value.
std::string ATOTEXT(const xb::Array& aArray, const std::string& cName, int nIndent);

}  // namespace window
