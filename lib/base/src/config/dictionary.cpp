// TDiccionario.
#include "base/dictionary.h"

#include "process/call_args.h"
#include "kit/message_boxes.h"
#include "xbase/collation.h"
#include "xbase/registry.h"

namespace base {
namespace {

// Texts compare exactly (same length and bytes); other values with plain equality.
bool Same(const xb::Value& a, const xb::Value& b) {
  // A text never equals a value of another type, so the key "1" and the number 1 are two different
  // keys.
  if (a.IsText() || b.IsText()) return a.IsText() && b.IsText() && a.AsText() == b.AsText();
  return a == b;
}

}  // namespace

// Positions count from 1 in the order of insertion, which leaves 0 free to mean not found.
size_t Dictionary::GetPos(const xb::Value& key) const {
  for (size_t i = 0; i < pairs_.size(); ++i) {
    if (Same(pairs_[i].first, key)) return i + 1;
  }
  return 0;
}

// Several keys may hold the same value; the earliest added one wins.
size_t Dictionary::GetFirstPosValor(const xb::Value& value) const {
  for (size_t i = 0; i < pairs_.size(); ++i) {
    if (Same(pairs_[i].second, value)) return i + 1;
  }
  return 0;
}

xb::Value Dictionary::GetValor(const xb::Value& key) const {
  const size_t pos = GetPos(key);
  // An absent key and a key whose value is nil both answer 0, so the result alone does not tell
  // whether the key exists.
  if (pos == 0 || pairs_[pos - 1].second.IsNil()) return 0.0;
  return pairs_[pos - 1].second;
}

xb::Value Dictionary::GetFirstClave(const xb::Value& value) const {
  const size_t pos = GetFirstPosValor(value);
  // Answers nil, not 0, when no pair has the value.
  return pos == 0 ? xb::Value() : pairs_[pos - 1].first;
}

xb::Value Dictionary::GetPosValor(size_t n) const {
  // The lower bound matters as much as the upper: with n = 0 the index n - 1 would wrap around.
  return n >= 1 && n <= pairs_.size() ? pairs_[n - 1].second : xb::Value();
}

void Dictionary::Add(const xb::Value& key, const xb::Value& value) {
  // Keys stay unique because a duplicate is refused with a message and the stored value is kept.
  // Changing a value therefore takes a Delete followed by an Add, which moves the pair to the end.
  if (ExisteClave(key)) {
    kit::ShowBox(kit::BoxKind::Stop,
                 "la clave " + std::string(key.TextOr()) + " ya existe en el diccionario");
    return;
  }
  pairs_.emplace_back(key, value);
}

void Dictionary::Delete(const xb::Value& key) {
  const size_t pos = GetPos(key);
  // Later pairs move down one place, so positions obtained before a Delete may no longer fit. An
  // absent key changes nothing.
  if (pos != 0) pairs_.erase(pairs_.begin() + static_cast<std::ptrdiff_t>(pos - 1));
}

namespace {

// Makes a Dictionary usable from programs: method names are matched without regard to case,
// positions and sizes go out as numbers, and unknown names pass to the base class.
class DictionaryObject final : public xb::Object {
 public:
  std::string ClassName() const override { return "TDICCIONARIO"; }
  xb::Value GetMember(std::string_view name) override {
    if (!xb::EqualIgnoringAsciiCase(name, "aDiccionario")) return xb::Object::GetMember(name);
    // A new outer array of key and value pairs is built on each read, so adding or removing rows
    // in it does not change the dictionary.
    xb::Value list = xb::Value::NewArray();
    for (const auto& [key, value] : dictionary_.pairs()) {
      list.AsArray()->push_back(xb::Value::ArrayOf({key, value}));
    }
    return list;
  }
  xb::Value CallMethod(std::string_view name, std::span<const xb::Value> a) override {
    auto is = [name](const char* method) { return xb::EqualIgnoringAsciiCase(name, method); };
    const xb::Value first = Arg(a, 0);
    if (is("New")) {
      dictionary_.Clear();
      // New empties the object and answers the object itself, so calling it again on a dictionary
      // in use discards its pairs.
      return xb::Value(self_.lock());
    }
    if (is("ExisteClave")) return dictionary_.ExisteClave(first);
    if (is("ExisteValor")) return dictionary_.ExisteValor(first);
    if (is("GetValor")) return dictionary_.GetValor(first);
    if (is("GetFirstClave")) return dictionary_.GetFirstClave(first);
    if (is("GetFirstPosValor")) return static_cast<double>(dictionary_.GetFirstPosValor(first));
    if (is("GetPos")) return static_cast<double>(dictionary_.GetPos(first));
    if (is("GetPosValor")) {
      const std::optional<int> n = Whole(first);
      // Only a positive whole number is converted to an unsigned position; anything else answers
      // nil.
      return n && *n > 0 ? dictionary_.GetPosValor(static_cast<size_t>(*n)) : xb::Value();
    }
    if (is("Delete")) {
      dictionary_.Delete(first);
      return xb::Value();
    }
    if (is("Add")) {
      dictionary_.Add(first, Arg(a, 1));
      return xb::Value();
    }
    if (is("Size")) return static_cast<double>(dictionary_.Size());
    if (is("Clear")) {
      dictionary_.Clear();
      return xb::Value();
    }
    return xb::Object::CallMethod(name, a);
  }
  // Weak, because a shared pointer to itself would keep the object alive for ever.
  std::weak_ptr<DictionaryObject> self_;

 private:
  Dictionary dictionary_;
};

}  // namespace

xb::ObjectPtr NewDictionaryObject() {
  auto made = std::make_shared<DictionaryObject>();
  // Must be set before the object is handed out, since New answers through this pointer.
  made->self_ = made;
  return made;
}

void RegisterDictionaryFunctions(xb::FunctionRegistry& registry) {
  registry.Add("TDICCIONARIO", &NewDictionaryObject);
}

}  // namespace base
