// An object whose properties can be saved as a byte record and loaded back (windows, menus,
// menu items, browse columns). The record format, the class registry that knows each class's
// properties and how to make a new object of it, and the readable dump are in
// window_persistence.h; this is the object's side of them.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace window {

class SavedObject {
 public:
  virtual ~SavedObject() = default;

  // The upper-case class name under which the class is registered.
  virtual std::string ClassName() const = 0;

  // ---- Persistence (the registered properties of the class) ----
  // The object record of the members that differ from a new object of the class.
  std::string Save();
  // Assigns the members of a record that starts at its member count; unknown names and types are
  // skipped. False when the record is malformed (what was read before stays assigned).
  bool Load(const std::string& cData);
  // A readable dump of the saved members.
  std::string SaveToText(int nIndent = 0);

  // The class's persisted properties and events (the class-wide lists, inherited when a class
  // gives none): how many, and the n-th name (1-based; "" past the end).
  int PropCount() const;
  std::string Property(int n) const;
  int EveCount() const;
  std::string Event(int n) const;

  // The designer's name of the object ("" when none).
  std::string cVarName;
  // The designer's event texts: event name -> the name of the function it calls. Saved and
  // shown by the persistence; never run.
  std::vector<std::pair<std::string, std::string>> aEventTexts;

  // Whether the object has an owner window (the dump writes its events as calls on it).
  virtual bool HasSavedOwner() const { return false; }
  // Ends a new object made only to learn the class's defaults.
  virtual void EndSavedDefault() {}
};

}  // namespace window
