// Object persistence: the class registry, the byte records of objects, arrays
// and values, and their readable dump; TWINDOW's own properties.
#include "window/window_persistence.h"

#include <windows.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <map>

#include "kit/message_boxes.h"
#include "kit/message_loop.h"
#include "window/window_table.h"
#include "xbase/conversions.h"
#include "xbase/date_functions.h"
#include "xbase/number_functions.h"

namespace window {
namespace {

constexpr size_t kMaxLength = 0xFFFF;  // a 2-byte length
const std::string kCrLf = "\r\n";

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

// The map is built on the first call, so a class registered during another file's static
// initialisation finds it ready. Keys are upper case, which makes look-ups by class name ignore
// case.
std::map<std::string, SavedClassInfo>& Registry() {
  static std::map<std::string, SavedClassInfo> registry;
  return registry;
}

// ---- Writing ----

std::string Word(size_t n) { return xb::I2Bin(static_cast<double>(n)); }

// Length-prefixed pieces; false when a piece is too long for its 2-byte length.
bool Fits(size_t n) { return n <= kMaxLength; }

// Declared ahead because the writers call one another: an array holds value entries, a value entry
// may be an object record, and an object record holds value entries again.
std::optional<std::string> ValueEntry(const xb::Value& value);
std::optional<std::string> ObjectRecord(SavedObject& object);

// One element that cannot be encoded fails the whole array, since leaving it out would shift the
// index of those after it.
std::optional<std::string> ArrayRecord(const xb::Array& array) {
  std::string elements;
  for (const xb::Value& element : array) {
    const auto entry = ValueEntry(element);
    if (!entry) return std::nullopt;
    elements += *entry;
  }
  // The length counts the 2-byte element count and the elements, not the letter or itself. For one
  // text element AB of kind C the elements take 1 + 2 + 2 = 5 bytes, so the record is A, length 7,
  // count 1, then C, length 2, AB.
  if (!Fits(2 + elements.size()) || !Fits(array.size())) return std::nullopt;
  return "A" + Word(2 + elements.size()) + Word(array.size()) + elements;
}

// An array record, an object record or a value entry.
std::optional<std::string> ValueEntry(const xb::Value& value) {
  if (value.IsArray()) return value.AsArray() ? ArrayRecord(*value.AsArray()) : std::nullopt;
  if (const auto object = SavedOf(value)) return ObjectRecord(*object);
  // A plain value is stored as its type letter and its text form; ReadEntry picks the conversion
  // back by that letter.
  const std::string text = xb::CValToChar(value);
  if (!Fits(text.size())) return std::nullopt;
  return std::string(1, value.TypeLetter()) + Word(text.size()) + text;
}

// The name's length is not checked here: its bytes are part of the list whose total ObjectRecord
// checks.
std::string MemberEntry(const std::string& name, const std::string& value) {
  return Word(name.size()) + name + value;
}

// ---- Reading ----

class Reader {
 public:
  // The reader keeps a view, not a copy: the bytes must outlive it and the views it hands out.
  explicit Reader(std::string_view data) : data_(data) {}
  bool AtEnd() const { return pos_ >= data_.size(); }
  // pos_ never passes the end, because each read checks Left() before it advances, so this
  // subtraction cannot wrap.
  size_t Left() const { return data_.size() - pos_; }
  // Low byte first: the bytes 2C 01 give 0x2C + (0x01 << 8) = 44 + 256 = 300. With fewer than 2
  // bytes left nothing is consumed.
  std::optional<size_t> Word() {
    if (Left() < 2) return std::nullopt;
    const auto lo = static_cast<unsigned char>(data_[pos_]);
    const auto hi = static_cast<unsigned char>(data_[pos_ + 1]);
    pos_ += 2;
    return static_cast<size_t>(lo | (hi << 8));  // lengths are read unsigned
  }
  std::optional<std::string_view> Bytes(size_t n) {
    if (Left() < n) return std::nullopt;
    const std::string_view bytes = data_.substr(pos_, n);
    pos_ += n;
    return bytes;
  }
  std::optional<char> Letter() {
    if (Left() < 1) return std::nullopt;
    return data_[pos_++];
  }
  // One whole entry (kind letter, length, content) without reading it.
  std::optional<std::pair<char, std::string_view>> Entry() {
    // The start is kept so that the result spans the 3 header bytes too: AREAD expects them, and
    // ReadEntry cuts them off for the other kinds. A failure may leave the position inside the
    // entry, so callers stop reading there.
    const size_t start = pos_;
    const auto letter = Letter();
    const auto length = letter ? Word() : std::nullopt;
    if (!length || !Bytes(*length)) return std::nullopt;
    return std::make_pair(*letter, data_.substr(start, pos_ - start));
  }

 private:
  std::string_view data_;
  size_t pos_ = 0;
};

// How deep arrays and objects may nest inside a record. The designer writes a
// few levels; a crafted record could nest thousands deep inside its 2-byte
// length and run the reader (which follows each level down) out of stack.
constexpr int kMaxNesting = 64;

// Counts the nesting levels being read while it lives.
class NestingLevel {
 public:
  NestingLevel() { ++Depth(); }
  ~NestingLevel() { --Depth(); }
  NestingLevel(const NestingLevel&) = delete;
  NestingLevel& operator=(const NestingLevel&) = delete;
  static bool Full() { return Depth() >= kMaxNesting; }

 private:
  // One count shared by the whole recursion, so the levels add up across AREAD, OREAD and Load,
  // which reach one another through ReadEntry.
  static int& Depth() {
    static int depth = 0;
    return depth;
  }
};

// The value of one whole entry (kind, length, content); unset when malformed.
std::optional<xb::Value> ReadEntry(char kind, std::string_view entry) {
  // Skips the kind letter and the 2-byte length; Entry guarantees that these 3 bytes are there.
  const std::string_view content = entry.substr(3);
  // Tested before this entry is counted: with 64 entries open an array or object is refused, while
  // a plain value is still read. The unset result makes AREAD give up its array and Load return
  // false.
  if ((kind == 'A' || kind == 'O') && NestingLevel::Full()) return std::nullopt;
  const NestingLevel level;
  switch (kind) {
    case 'A': {
      // AREAD takes the entry with its header, OREAD only the content after it.
      auto array = AREAD(entry);
      if (!array) return std::nullopt;
      auto shared = std::make_shared<xb::Array>(std::move(*array));
      return xb::Value(shared);
    }
    case 'O': {
      auto object = OREAD(content);
      // An object that cannot be made becomes nil rather than unset, so an array around it keeps
      // its other elements and their positions.
      return object ? SavedValue(std::move(object)) : xb::Value();
    }
    case 'C':
      return xb::Value(std::string(content));
    case 'M':
      return xb::Value::Memo(std::string(content));
    case 'D':
      return xb::Value(xb::CToD(content));
    case 'L':
      return xb::Value(content == ".T.");
    case 'N':
      return xb::Value(xb::Val(content));
    default:
      return xb::Value();
  }
}

// ---- Class properties ----

const SavedClassInfo* InfoOf(const SavedObject& object) {
  // The object's own class comes first; a window whose class is not registered is treated as a
  // TWINDOW. Other unregistered objects get null, which the look-ups below take as having no
  // properties or events.
  if (const auto* info = FindSavedClass(object.ClassName())) return info;
  return dynamic_cast<const TWindow*>(&object) ? FindSavedClass("TWINDOW") : nullptr;
}

const SavedClassInfo* ParentOf(const SavedClassInfo& info) {
  return info.cParent.empty() ? nullptr : FindSavedClass(info.cParent);
}

// Searches the class and then its parents, so an accessor of the derived class hides the parent's
// of the same name. A class need only register accessors for what it adds or changes.
const SavedProperty* Accessor(const SavedClassInfo* info, std::string_view name) {
  for (; info; info = ParentOf(*info)) {
    for (const SavedProperty& p : info->aAccessors) {
      // The copy gives lstrcmpiA the terminating zero that a string_view need not have. The
      // comparison ignores case.
      if (lstrcmpiA(p.cName.c_str(), std::string(name).c_str()) == 0) return &p;
    }
  }
  return nullptr;
}

// The first non-empty text for the event wins. The pointer refers into aEventTexts and holds only
// until that list changes.
const std::string* EventText(const SavedObject& object, const std::string& event) {
  for (const auto& [name, text] : object.aEventTexts) {
    if (name == event && !text.empty()) return &text;
  }
  return nullptr;
}

// The entries of a class's properties on an object: name -> encoded value
// (unencodable values are left out).
std::vector<std::pair<std::string, std::string>> PropertyEntries(SavedObject& object,
                                                                 const SavedClassInfo* info) {
  std::vector<std::pair<std::string, std::string>> entries;
  for (const std::string& name : SavedPropertyNames(info)) {
    const SavedProperty* p = Accessor(info, name);
    // A listed name without an accessor, or with one that cannot be read, is passed over.
    if (!p || !p->get) continue;
    if (auto entry = ValueEntry(p->get(object))) entries.emplace_back(name, std::move(*entry));
  }
  return entries;
}

// The property entries of a new object of the class, as its New leaves it; the
// object is ended and the default window kept as it was.
std::map<std::string, std::string> DefaultEntries(const SavedClassInfo* info) {
  std::map<std::string, std::string> defaults;
  // Without a factory there is nothing to compare with: the map stays empty and the callers keep
  // each property they can encode.
  if (!info || !info->factory) return defaults;
  // Must be read before the factory runs, because making a window may change the default.
  TWindow* const defaultWindow = GETWNDDEFAULT();
  const std::shared_ptr<SavedObject> fresh = info->factory();
  if (fresh) {
    for (auto& [name, entry] : PropertyEntries(*fresh, info)) defaults[name] = std::move(entry);
    // Ended only after its entries are encoded, since the getters need the live object.
    fresh->EndSavedDefault();
  }
  SETWNDDEFAULT(defaultWindow);
  return defaults;
}

// The members Save writes: the properties that differ from a new object's, then
// the set events.
std::vector<std::pair<std::string, std::string>> SavedMembers(SavedObject& object) {
  const SavedClassInfo* info = InfoOf(object);
  const auto defaults = DefaultEntries(info);
  std::vector<std::pair<std::string, std::string>> members;
  for (auto& [name, entry] : PropertyEntries(object, info)) {
    const auto it = defaults.find(name);
    // The encoded bytes are compared, so numbers, texts, arrays and nested objects need no
    // comparison of their own. A property missing from the defaults counts as different.
    if (it == defaults.end() || it->second != entry) members.emplace_back(name, std::move(entry));
  }
  for (const auto& event : SavedEvents(info)) {
    if (event.empty()) continue;
    // Only the first string of an event is its name; the rest are parameter names, used by the
    // readable dump.
    if (const std::string* text = EventText(object, event.front())) {
      if (auto entry = ValueEntry(xb::Value(*text))) members.emplace_back(event.front(), *entry);
    }
  }
  return members;
}

std::optional<std::string> ObjectRecord(SavedObject& object) {
  const std::string cls = object.ClassName();
  std::string list;
  size_t count = 0;
  for (const auto& [name, entry] : SavedMembers(object)) {
    list += MemberEntry(name, entry);
    ++count;
  }
  // Counts the class-name length, the name, the member count and the members, but not the letter
  // or the length itself. TWINDOW without members gives 2 + 7 + 2 + 0 = 11, a record of 14 bytes
  // in all.
  const size_t length = 2 + cls.size() + 2 + list.size();
  // This one test also covers the member count, as each member takes more than one byte of the
  // list. An object that is too long is left out by an object holding it, but fails an array
  // holding it.
  if (!Fits(length)) return std::nullopt;
  return "O" + Word(length) + Word(cls.size()) + cls + Word(count) + list;
}

// ---- Readable dump ----

std::string Blanks(int n) { return std::string(static_cast<size_t>(n > 0 ? n : 0), ' '); }

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Upper case for the first two letters, lower case for the rest: TWINDOW becomes TWindow.
std::string NestedClassName(const std::string& cls) {
  std::string name = cls;
  for (size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    name[i] = static_cast<char>(i < 2 ? std::toupper(c) : std::tolower(c));
  }
  return name;
}

std::string DumpObject(SavedObject& object, int nIndent, bool lNested);

std::string DumpValue(const xb::Value& value) {
  if (value.IsText()) return Quoted(value.AsText());
  if (value.IsNil()) return "nil";
  return xb::CValToChar(value);
}

// Selects members by the same rules as SavedMembers, so the dump shows what Save would write; a
// change to one belongs in the other. Nested objects come back here 3 columns deeper.
std::string DumpObject(SavedObject& object, int nIndent, bool lNested) {
  const SavedClassInfo* info = InfoOf(object);
  const std::string cls = lNested ? NestedClassName(object.ClassName()) : object.ClassName();
  std::string text = Blanks(nIndent) + "OBJECT " + (lNested ? "::" : "") +
                     (object.cVarName.empty() ? "noname" : object.cVarName) + " AS " + cls + kCrLf +
                     kCrLf;
  const auto defaults = DefaultEntries(info);
  for (const std::string& name : SavedPropertyNames(info)) {
    const SavedProperty* p = Accessor(info, name);
    if (!p || !p->get) continue;
    const xb::Value value = p->get(object);
    const auto entry = ValueEntry(value);
    if (!entry) continue;
    if (const auto it = defaults.find(name); it != defaults.end() && it->second == *entry) continue;
    if (value.IsArray() && value.AsArray()) {
      text += Blanks(nIndent) + " ::" + name + " = Array( " +
              std::to_string(value.AsArray()->size()) + " )" + kCrLf + kCrLf +
              ATOTEXT(*value.AsArray(), name, nIndent + 3);
    } else if (const auto nested = SavedOf(value)) {
      // The property name is not written for a nested object: its own OBJECT line, with its
      // cVarName, stands in its place.
      text += DumpObject(*nested, nIndent + 3, true) + kCrLf;
    } else {
      text += Blanks(nIndent) + " ::" + name + " = " + DumpValue(value) + kCrLf;
    }
  }
  for (const auto& event : SavedEvents(info)) {
    if (event.empty()) continue;
    const std::string* fn = EventText(object, event.front());
    if (!fn) continue;
    std::string arguments;
    // Starts at 1 because element 0 is the event name. With an owner and the text Click, OnClick
    // comes out as ::OnClick = { | Self, nRow, nCol | ::oWnd:Click( Self, nRow, nCol ) }.
    for (size_t i = 1; i < event.size(); ++i) arguments += ", " + event[i];
    text += Blanks(nIndent) + " ::" + event.front() + " = { | Self" + arguments + " | " +
            (object.HasSavedOwner() ? "::oWnd:" : " ::") + *fn + "( Self" + arguments + " ) }" +
            kCrLf;
  }
  return text + kCrLf + Blanks(nIndent) + "ENDOBJECT";
}

// ---- TWindow's own properties ----

xb::Value FontValue(const std::shared_ptr<kit::TFont>& font) {
  // No font gives nil. The order of the five elements is the one SetFontFrom reads back by index,
  // so the two must change together.
  if (!font) return {};
  return xb::Value::ArrayOf(
      {font->cFaceName(), font->nWidth(), font->nHeight(), font->lBold(), font->lItalic()});
}

void SetFontFrom(TWindow& w, const xb::Value& v) {
  // Anything but an array of at least five elements leaves the window's font as it is.
  if (!v.IsArray() || !v.AsArray() || v.AsArray()->size() < 5) return;
  const xb::Array& a = *v.AsArray();
  kit::FontSpec spec;
  spec.cFaceName = std::string(a[0].TextOr());
  spec.nWidth = static_cast<int>(a[1].NumberOr());
  spec.nHeight = static_cast<int>(a[2].NumberOr());
  spec.lBold = a[3].IsTrue();
  spec.lItalic = a[4].IsTrue();
  w.SetFont(kit::TFont::New(spec));
}

int AsInt(const xb::Value& v) { return static_cast<int>(v.NumberOr()); }

// Geometry setters: the window moves when it has a handle, else the stored
// rectangle changes keeping its size.
void SetTop(TWindow& w, int top) {
  if (w.hWnd) {
    // Move takes both coordinates, so the one that is not being set comes from the stored
    // rectangle, after CoorsUpdate.
    w.CoorsUpdate();
    w.Move(top, w.nLeft);
    return;
  }
  // The bottom goes first because it needs the old top. With top 10 and bottom 109, a new top of
  // 30 gives bottom 109 + 20 = 129, and the height stays 100.
  w.nBottom += top - w.nTop;
  w.nTop = top;
}

void SetLeft(TWindow& w, int left) {
  if (w.hWnd) {
    w.CoorsUpdate();
    w.Move(w.nTop, left);
    return;
  }
  // As in SetTop, the far edge is shifted while nLeft still holds its old value.
  w.nRight += left - w.nLeft;
  w.nLeft = left;
}

void SetWidthOf(TWindow& w, int width) {
  if (w.hWnd) {
    w.SetWidth(width);
  } else {
    // The right edge belongs to the window, hence the - 1: left 10 and width 100 give right 109.
    w.nRight = w.nLeft + width - 1;
  }
}

void SetHeightOf(TWindow& w, int height) {
  if (w.hWnd) {
    w.SetHeight(height);
  } else {
    // The bottom edge is inclusive too, as the right one is in SetWidthOf.
    w.nBottom = w.nTop + height - 1;
  }
}

// Each name here is matched with one in aProperties: that list decides what is saved and in which
// order, these pairs how it is read and set. An accessor that is not listed is not saved, though
// Load would still apply it.
std::vector<SavedProperty> WindowAccessors() {
  return {
      PropertyOf<TWindow>(
          "cTitle", [](TWindow& w) { return xb::Value(w.GetText()); },
          [](TWindow& w, const xb::Value& v) { w.SetText(std::string(v.TextOr())); }),
      PropertyOf<TWindow>(
          "cVarName", [](TWindow& w) { return xb::Value(w.cVarName); },
          [](TWindow& w, const xb::Value& v) { w.cVarName = std::string(v.TextOr()); }),
      PropertyOf<TWindow>(
          "nClrText", [](TWindow& w) { return xb::Value(static_cast<int64_t>(w.nClrText)); },
          [](TWindow& w, const xb::Value& v) {
            // SetColor takes both colours, so the pane colour is handed back unchanged.
            w.SetColor(static_cast<COLORREF>(AsInt(v)), w.nClrPane);
          }),
      PropertyOf<TWindow>(
          "nClrPane", [](TWindow& w) { return xb::Value(static_cast<int64_t>(w.nClrPane)); },
          [](TWindow& w, const xb::Value& v) {
            w.SetColor(w.nClrText, static_cast<COLORREF>(AsInt(v)));
          }),
      PropertyOf<TWindow>(
          "nTop",
          [](TWindow& w) {
            w.CoorsUpdate();
            return xb::Value(w.nTop);
          },
          [](TWindow& w, const xb::Value& v) { SetTop(w, AsInt(v)); }),
      PropertyOf<TWindow>(
          "nLeft",
          [](TWindow& w) {
            w.CoorsUpdate();
            return xb::Value(w.nLeft);
          },
          [](TWindow& w, const xb::Value& v) { SetLeft(w, AsInt(v)); }),
      PropertyOf<TWindow>(
          "nWidth", [](TWindow& w) { return xb::Value(w.nWidth()); },
          [](TWindow& w, const xb::Value& v) { SetWidthOf(w, AsInt(v)); }),
      PropertyOf<TWindow>(
          "nHeight", [](TWindow& w) { return xb::Value(w.nHeight()); },
          [](TWindow& w, const xb::Value& v) { SetHeightOf(w, AsInt(v)); }),
      PropertyOf<TWindow>(
          "Cargo",
          [](TWindow& w) {
            // The pointer form of any_cast yields null instead of throwing, so an empty Cargo or
            // one of another C++ type reads as nil.
            const auto* value = std::any_cast<xb::Value>(&w.Cargo);
            return value ? *value : xb::Value();
          },
          [](TWindow& w, const xb::Value& v) { w.Cargo = v; }),
      // The window's menu is saved when its class is a saved one (the menus
      // register theirs).
      PropertyOf<TWindow>(
          "oMenu",
          [](TWindow& w) { return SavedValue(std::dynamic_pointer_cast<SavedObject>(w.oMenu)); },
          [](TWindow& w, const xb::Value& v) {
            // The value must be a saved object that is also a WindowMenu; otherwise the window
            // keeps the menu it has.
            const auto menu = std::dynamic_pointer_cast<WindowMenu>(SavedOf(v));
            if (!menu) return;
            menu->Attached(w);
            w.SetMenuBar(menu);
          }),
      PropertyOf<TWindow>(
          "oFont", [](TWindow& w) { return FontValue(w.oFont); }, SetFontFrom),
  };
}

// Copies TWindow::aProperties and TWindow::aEvents, which are namespace-scope objects, so the
// first FindSavedClass call must come after they are initialised.
struct WindowRegistrar {
  WindowRegistrar() {
    RegisterSavedClass({.cName = "TWINDOW",
                        .cParent = "",
                        .factory = [] { return TWindow::New(); },
                        .aProperties = TWindow::aProperties,
                        .aEvents = TWindow::aEvents,
                        .aAccessors = WindowAccessors()});
  }
};

}  // namespace

// Save writes the properties in this order and Load applies them in the order of the record.
// Property(n) counts along the same list, so inserting a name shifts the numbers after it.
const std::vector<std::string> TWindow::aProperties = {"cTitle", "cVarName", "nClrText", "nClrPane",
                                                       "nTop",   "nLeft",    "nWidth",   "nHeight",
                                                       "Cargo",  "oMenu",    "oFont"};
// In each row the first string is the event name and the others are the parameter names that the
// dump puts into the code block.
const std::vector<std::vector<std::string>> TWindow::aEvents = {
    {"OnClick", "nRow", "nCol"},
    {"OnMouseMove", "nRow", "nCol", "nKeyFlags"},
    {"OnKeyDown", "nKey", "nFlags"},
    {"OnMove"},
    {"OnPaint"},
    {"OnResize"}};

// The key is made before info is moved away. Registering a name again replaces the earlier entry
// in place, so pointers from FindSavedClass then show the new contents.
void RegisterSavedClass(SavedClassInfo info) {
  std::string key = Upper(info.cName);
  Registry()[key] = std::move(info);
}

// Null when the class is not registered. RegisterSavedClass must not call this function: the
// registrar's constructor would then enter its own unfinished initialisation.
const SavedClassInfo* FindSavedClass(std::string_view cName) {
  static const WindowRegistrar registrar;  // TWINDOW is there before the first look-up
  const auto it = Registry().find(Upper(cName));
  return it == Registry().end() ? nullptr : &it->second;
}

// The nearest class with a non-empty list supplies all the names and the lists are not merged, so
// a derived class with its own list must repeat the inherited names it wants saved. Accessor, by
// contrast, climbs the parents for each name.
const std::vector<std::string>& SavedPropertyNames(const SavedClassInfo* info) {
  static const std::vector<std::string> none;
  for (; info; info = ParentOf(*info)) {
    if (!info->aProperties.empty()) return info->aProperties;
  }
  return none;
}

// The same rule as for properties: the first non-empty list on the way up replaces those of the
// parents.
const std::vector<std::vector<std::string>>& SavedEvents(const SavedClassInfo* info) {
  static const std::vector<std::vector<std::string>> none;
  for (; info; info = ParentOf(*info)) {
    if (!info->aEvents.empty()) return info->aEvents;
  }
  return none;
}

// The wrapper shares ownership, so the object lives at least as long as the value. A null pointer
// becomes nil, not an object value holding null.
xb::Value SavedValue(std::shared_ptr<SavedObject> object) {
  if (!object) return {};
  return xb::Value(xb::ObjectPtr(std::make_shared<SavedObjectValue>(std::move(object))));
}

// The inverse of SavedValue; null for values that are no objects and for objects of another
// wrapper type.
std::shared_ptr<SavedObject> SavedOf(const xb::Value& xValue) {
  if (!xValue.IsObject()) return nullptr;
  const auto* held = dynamic_cast<const SavedObjectValue*>(xValue.AsObject().get());
  return held ? held->object : nullptr;
}

xb::Value WindowValue(std::shared_ptr<TWindow> oWnd) {
  return SavedValue(std::shared_ptr<SavedObject>(std::move(oWnd)));
}

// Also null when the value holds a saved object that is no window.
std::shared_ptr<TWindow> WindowOf(const xb::Value& xValue) {
  return std::dynamic_pointer_cast<TWindow>(SavedOf(xValue));
}

// An empty string means failure only: an empty array still gives 5 bytes, the letter A, length 2
// and count 0.
std::string ASAVE(const xb::Array& aArray) { return ArrayRecord(aArray).value_or(""); }

// Needs the full record, letter and length included. The elements are read from a reader over the
// body alone, so an element's length cannot reach past the array's end.
std::optional<xb::Array> AREAD(std::string_view cRecord) {
  Reader record(cRecord);
  const auto kind = record.Letter();
  const auto length = kind == 'A' ? record.Word() : std::nullopt;
  const auto body = length ? record.Bytes(*length) : std::nullopt;
  if (!body) return std::nullopt;
  Reader elements(*body);
  const auto count = elements.Word();
  if (!count) return std::nullopt;
  xb::Array array;
  for (size_t i = 0; i < *count; ++i) {
    const auto entry = elements.Entry();
    // A count larger than the elements present ends here, and the part already read is dropped.
    if (!entry) return std::nullopt;
    auto value = ReadEntry(entry->first, entry->second);
    if (!value) return std::nullopt;
    array.push_back(std::move(*value));
  }
  return array;
}

// The data starts at the class-name length, after the O and the record length. Null when the name
// is cut short, the class is unknown or it has no factory.
std::shared_ptr<SavedObject> OREAD(std::string_view cData) {
  Reader data(cData);
  const auto nameLength = data.Word();
  const auto name = nameLength ? data.Bytes(*nameLength) : std::nullopt;
  if (!name) return nullptr;
  const SavedClassInfo* info = FindSavedClass(*name);
  if (!info || !info->factory) return nullptr;
  const std::shared_ptr<SavedObject> object = info->factory();
  if (!object) return nullptr;
  // What follows the 2-byte length and the name is the member count, where Load starts. Its result
  // is not passed on: if the members break off, the object is returned with those set so far.
  object->Load(std::string(cData.substr(2 + *nameLength)));
  return object;
}

// Indexes are written from 1, as xBase counts. A nested array passes its own index on in the name,
// so the first element of the second element of Cargo reads ::Cargo[ 2 ][ 1 ].
std::string ATOTEXT(const xb::Array& aArray, const std::string& cName, int nIndent) {
  std::string text;
  for (size_t i = 0; i < aArray.size(); ++i) {
    const xb::Value& element = aArray[i];
    const std::string head =
        Blanks(nIndent) + "::" + cName + "[ " + std::to_string(i + 1) + " ] = ";
    if (element.IsArray() && element.AsArray()) {
      text += head + "Array( " + std::to_string(element.AsArray()->size()) + " )" + kCrLf +
              ATOTEXT(*element.AsArray(), cName + "[ " + std::to_string(i + 1) + " ]", nIndent + 3);
    } else if (const auto nested = SavedOf(element)) {
      text += head + kCrLf + DumpObject(*nested, nIndent + 3, true) + kCrLf;
    } else {
      text += head + DumpValue(element) + kCrLf;
    }
  }
  return text;
}

// ---- Every saved object ----

std::string SavedObject::Save() { return ObjectRecord(*this).value_or(""); }

// Members are applied as they are read: when it returns false, those before the broken one stay
// set. Names that match neither a property nor an event are ignored.
bool SavedObject::Load(const std::string& cData) {
  const SavedClassInfo* info = InfoOf(*this);
  Reader data(cData);
  const auto count = data.Word();
  if (!count) return false;
  for (size_t i = 0; i < *count; ++i) {
    const auto nameLength = data.Word();
    const auto name = nameLength ? data.Bytes(*nameLength) : std::nullopt;
    const auto entry = name ? data.Entry() : std::nullopt;
    if (!entry) return false;
    const char kind = entry->first;
    // Entry has already moved past the content, so a member of another kind is stepped over and
    // reading goes on with the next one.
    if (kind != 'A' && kind != 'O' && kind != 'C' && kind != 'L' && kind != 'N') continue;
    const auto value = ReadEntry(kind, entry->second);
    if (!value) return false;
    if (kind == 'O' && value->IsNil()) continue;  // a class this program does not know
    const std::string member(*name);
    // Properties come before events; one without a setter falls through to the event search.
    if (const SavedProperty* p = Accessor(info, member); p && p->set) {
      p->set(*this, *value);
      continue;
    }
    for (const auto& event : SavedEvents(info)) {
      // Unlike property names, event names must match in case, and only a text value is taken.
      if (event.empty() || event.front() != member || !value->IsText()) continue;
      aEventTexts.emplace_back(member, value->AsText());
    }
  }
  return true;
}

// The outermost object is dumped without the :: prefix and with its class name as it stands.
std::string SavedObject::SaveToText(int nIndent) { return DumpObject(*this, nIndent, false); }

int SavedObject::PropCount() const {
  return static_cast<int>(SavedPropertyNames(InfoOf(*this)).size());
}

// Numbered from 1 to PropCount(); any other number gives an empty string.
std::string SavedObject::Property(int n) const {
  const auto& names = SavedPropertyNames(InfoOf(*this));
  return n >= 1 && n <= static_cast<int>(names.size()) ? names[static_cast<size_t>(n - 1)] : "";
}

int SavedObject::EveCount() const { return static_cast<int>(SavedEvents(InfoOf(*this)).size()); }

// Numbered from 1 to EveCount(), and gives the name without the parameter names.
std::string SavedObject::Event(int n) const {
  const auto& events = SavedEvents(InfoOf(*this));
  if (n < 1 || n > static_cast<int>(events.size())) return "";
  const auto& event = events[static_cast<size_t>(n - 1)];
  return event.empty() ? "" : event.front();
}

// ---- TWindow ----

void TWindow::EndSavedDefault() {
  // DefaultEntries calls this on the window it made for comparison. IsWindow skips a handle whose
  // window is already gone.
  if (hWnd && IsWindow(hWnd)) DestroyWindow(hWnd);
}

bool TWindow::SaveFile(const std::string& cFile) {
  // Without a file name the variable name less its first letter is used: oWnd gives Wnd.ffm. A
  // variable name of one letter or none gives just .ffm.
  const std::string file =
      !cFile.empty() ? cFile : (cVarName.size() > 1 ? cVarName.substr(1) : "") + ".ffm";
  // Encoded before the file is opened, because opening truncates it: a window that cannot be
  // encoded leaves an existing file untouched.
  const std::string record = Save();
  if (record.empty()) return false;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(record.data(), static_cast<std::streamsize>(record.size()));
  // Closing flushes the buffer, so a write error that shows up only then is still caught by the
  // test below.
  out.close();
  return !out.fail();
}

namespace {

// The whole of a file; unset when it cannot be read.
std::optional<std::string> ObjectFile(const std::string& cFile) {
  std::ifstream in(cFile, std::ios::binary);
  // An empty file is not unset: it gives an empty string, which ObjectRecordBody then turns down.
  if (cFile.empty() || !in) return std::nullopt;
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// An object record from its class-name length on; unset when it is no object record.
std::optional<std::string_view> ObjectRecordBody(std::string_view record) {
  Reader data(record);
  if (data.Letter() != 'O' || !data.Word()) return std::nullopt;
  // Drops the letter and the 2-byte length. The result is a view, so the caller must keep the
  // record alive while using it.
  return record.substr(3);
}

}  // namespace

// Loads into this existing window: the class name in the record is skipped, not compared. The
// message appears only when the file cannot be opened; a malformed record just returns false.
bool TWindow::LoadFile(const std::string& cFile) {
  const auto record = ObjectFile(cFile);
  if (!record) {
    kit::ShowBox(kit::BoxKind::Stop, "File not found: " + cFile);
    return false;
  }
  const auto body = ObjectRecordBody(*record);
  if (!body) return false;
  Reader data(*body);
  const auto nameLength = data.Word();
  if (!nameLength || !data.Bytes(*nameLength)) return false;
  return Load(std::string(body->substr(2 + *nameLength)));
}

std::shared_ptr<SavedObject> TWindow::ReadFile(const std::string& cFile) {
  return ULOADOBJECT(cFile);
}

// Unlike LoadFile, makes a new object of the class named in the record, and answers a missing or
// malformed file with null and no message.
std::shared_ptr<SavedObject> ULOADOBJECT(const std::string& cFile) {
  const auto record = ObjectFile(cFile);
  const auto body = record ? ObjectRecordBody(*record) : std::nullopt;
  return body ? OREAD(*body) : nullptr;
}

}  // namespace window
