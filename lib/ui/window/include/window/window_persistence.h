// Saving and loading objects (windows, menus, menu items, browse columns) as records of bytes,
// every length and count a 2-byte little-endian number:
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

#include "window/saved_object.h"
#include "window/twindow.h"
#include "xbase/value.h"

namespace window {

// A property of a registered class: read as a value, assigned from one. Object-valued
// properties hold a saved object through SavedValue.
struct SavedProperty {
  std::string cName;
  std::function<xb::Value(SavedObject&)> get;
  std::function<void(SavedObject&, const xb::Value&)> set;
};

// A property of class T, its accessors taking the object as a T (the registry hands each class's
// accessors only objects of that class or of a class registered under it).
template <class T, class Get, class Set>
SavedProperty PropertyOf(std::string cName, Get get, Set set) {
  return {std::move(cName),
          [get](SavedObject& o) {
            T* t = dynamic_cast<T*>(&o);
            return t ? xb::Value(get(*t)) : xb::Value();
          },
          [set](SavedObject& o, const xb::Value& v) {
            if (T* t = dynamic_cast<T*>(&o)) set(*t, v);
          }};
}

struct SavedClassInfo {
  std::string cName;    // upper case, as ClassName() answers
  std::string cParent;  // the registered parent class ("" for a root class such as TWINDOW)
  // A new object of the class as its New leaves it.
  std::function<std::shared_ptr<SavedObject>()> factory;
  // The persisted property names in order (the class-wide aProperties) and the events with their
  // argument names (aEvents); empty lists take the parent's.
  std::vector<std::string> aProperties;
  std::vector<std::vector<std::string>> aEvents;
  // The class's own property accessors; a name not found here is looked up in the parent's.
  std::vector<SavedProperty> aAccessors;
};

// Registers (or replaces) a class.
void RegisterSavedClass(SavedClassInfo info);
// The registered class of that name (case-insensitive); nullptr when none.
const SavedClassInfo* FindSavedClass(std::string_view cName);
// The class's persisted property names and events, inherited from the nearest registered parent
// that gives them.
const std::vector<std::string>& SavedPropertyNames(const SavedClassInfo* info);
const std::vector<std::vector<std::string>>& SavedEvents(const SavedClassInfo* info);

// A saved object held in a value (a nested object member, an element of an array).
class SavedObjectValue : public xb::Object {
 public:
  explicit SavedObjectValue(std::shared_ptr<SavedObject> object) : object(std::move(object)) {}
  std::string ClassName() const override { return object ? object->ClassName() : "TWINDOW"; }
  std::shared_ptr<SavedObject> object;
};
xb::Value SavedValue(std::shared_ptr<SavedObject> object);
// The saved object a value holds; nullptr for any other value.
std::shared_ptr<SavedObject> SavedOf(const xb::Value& xValue);
// An array of saved objects as a value, and the objects of class T such a value holds (in order;
// other elements are left out).
template <class T>
xb::Value SavedArray(const std::vector<std::shared_ptr<T>>& aObjects) {
  auto array = std::make_shared<xb::Array>();
  for (const auto& object : aObjects) array->push_back(SavedValue(object));
  return xb::Value(array);
}
template <class T>
std::vector<std::shared_ptr<T>> SavedObjectsOf(const xb::Value& xValue) {
  std::vector<std::shared_ptr<T>> objects;
  if (!xValue.IsArray() || !xValue.AsArray()) return objects;
  for (const xb::Value& element : *xValue.AsArray()) {
    if (auto object = std::dynamic_pointer_cast<T>(SavedOf(element))) objects.push_back(object);
  }
  return objects;
}
// The same for window objects.
xb::Value WindowValue(std::shared_ptr<TWindow> oWnd);
std::shared_ptr<TWindow> WindowOf(const xb::Value& xValue);

// The array record of an array.
std::string ASAVE(const xb::Array& aArray);
// The array of an array record (from its "A"); unset when the record is malformed. Elements of
// unknown types are NIL.
std::optional<xb::Array> AREAD(std::string_view cRecord);
// The object of a record that starts at its class-name length: the registered class is created
// and loads the members; nullptr for an unknown class or a malformed record.
std::shared_ptr<SavedObject> OREAD(std::string_view cData);
// The object a file written by SaveFile holds, made anew; nullptr when the file is missing or
// holds no object of a registered class.
std::shared_ptr<SavedObject> ULOADOBJECT(const std::string& cFile);
// The readable lines of an array's elements, each "::" + name + "[ i ] = " + value.
std::string ATOTEXT(const xb::Array& aArray, const std::string& cName, int nIndent);

}  // namespace window
