// TDiccionario: an ordered list of {key, value} pairs with unique keys (compared exactly: same
// length and characters). Positions count from 1.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "xbase/registry_fwd.h"
#include "xbase/value.h"

namespace base {

class Dictionary {
 public:
  size_t Size() const { return pairs_.size(); }
  void Clear() { pairs_.clear(); }
  size_t GetPos(const xb::Value& key) const;  // 0 when missing
  bool ExisteClave(const xb::Value& key) const { return GetPos(key) != 0; }
  size_t GetFirstPosValor(const xb::Value& value) const;  // 0 when none
  bool ExisteValor(const xb::Value& value) const { return GetFirstPosValor(value) != 0; }
  // The key's value; 0 when the key is missing or its value is NIL.
  xb::Value GetValor(const xb::Value& key) const;
  xb::Value GetFirstClave(const xb::Value& value) const;  // NIL when none
  xb::Value GetPosValor(size_t n) const;                  // NIL outside 1..Size
  // Appends the pair; a key already there keeps its first value, after a stop box.
  void Add(const xb::Value& key, const xb::Value& value);
  void Delete(const xb::Value& key);
  const std::vector<std::pair<xb::Value, xb::Value>>& pairs() const { return pairs_; }

 private:
  std::vector<std::pair<xb::Value, xb::Value>> pairs_;
};

// TDICCIONARIO(): a new dictionary object (aDiccionario and the methods, by name).
xb::ObjectPtr NewDictionaryObject();

void RegisterDictionaryFunctions(xb::FunctionRegistry& registry);

}  // namespace base
