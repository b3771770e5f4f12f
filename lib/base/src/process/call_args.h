// Reading the arguments of a call by name (missing ones read as NIL) and whole numbers of values.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "xbase/value.h"

namespace base {

inline xb::Value Arg(std::span<const xb::Value> args, size_t i) {
  return i < args.size() ? args[i] : xb::Value();
}
inline bool FlagArg(std::span<const xb::Value> args, size_t i) {
  return i < args.size() && args[i].IsTrue();
}
inline double NumberArg(std::span<const xb::Value> args, size_t i) {
  return i < args.size() ? args[i].NumberOr(0) : 0;
}
inline std::string_view TextArg(std::span<const xb::Value> args, size_t i,
                                std::string_view fallback) {
  return i < args.size() && args[i].IsText() ? std::string_view(args[i].AsText()) : fallback;
}
// The text argument as a string of its own ("" or the fallback when it is not a text).
inline std::string TextArgCopy(std::span<const xb::Value> args, size_t i,
                               std::string_view fallback = "") {
  return std::string(TextArg(args, i, fallback));
}

// The whole part of a number value; nothing for any other value.
inline std::optional<int> Whole(const xb::Value& value) {
  if (!value.IsNumber()) return std::nullopt;
  return static_cast<int>(value.AsNumber());
}
inline bool InRange(std::optional<int> n, int low, int high) {
  return n && *n >= low && *n <= high;
}

}  // namespace base
