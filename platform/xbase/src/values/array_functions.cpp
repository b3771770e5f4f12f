// The array runtime functions.
#include "array_functions.h"

#include <algorithm>
#include <map>

#include "xbase/registry.h"

namespace xb {
namespace {

// The 0-based range [first, last) of `count` elements from the 1-based `start`, clipped to the
// array; empty when start is outside it.
struct Range {
  size_t first = 0;
  size_t last = 0;
};

// With size 5, start 4 and count 10, first is 3, two elements remain, and the range is [3, 5). A
// start of 0 or 6 gives the empty range [0, 0).
Range Clip(size_t size, std::optional<int64_t> start, std::optional<int64_t> count) {
  const int64_t from = start.value_or(1);
  if (from < 1 || static_cast<uint64_t>(from) > size) return {};
  const size_t first = static_cast<size_t>(from - 1);
  size_t n = size - first;
  // The sign is tested before the cast, because a negative count turned unsigned would be huge and
  // select everything up to the end.
  if (count) n = *count <= 0 ? 0 : std::min<uint64_t>(n, static_cast<uint64_t>(*count));
  return {first, first + n};
}

// The arguments are copied into a local array, so they stay valid for the whole call even if the
// block changes the array they came from.
Value Call(Block& block, const Value& a, const Value& b) {
  const Value args[] = {a, b};
  return block.Eval(args);
}

// `clones` maps each source array already met to its clone, keyed by address. For {B, B} the first
// B is cloned and recorded, and the second finds that entry, so both elements of the result share
// one clone.
ArrayPtr CloneInto(const Array& source, std::map<const Array*, ArrayPtr>& clones) {
  auto clone = std::make_shared<Array>();
  // Recorded before the elements are visited: an array that contains itself then finds its own
  // unfinished clone instead of recursing without end.
  clones.emplace(&source, clone);
  clone->reserve(source.size());
  for (const Value& element : source) {
    if (!element.IsArray()) {
      clone->push_back(element);
      continue;
    }
    const Array* nested = element.AsArray().get();
    auto done = clones.find(nested);
    clone->push_back(Value(done != clones.end() ? done->second : CloneInto(*nested, clones)));
  }
  return clone;
}

}  // namespace

// The reference points into the array, so it holds only until the array next grows or loses that
// element.
const Value& AAdd(Array& array, Value value) {
  array.push_back(std::move(value));
  return array.back();
}

// A negative size is caught before the cast, which would otherwise turn it into an enormous
// length.
void ASize(Array& array, int64_t size) { array.resize(size <= 0 ? 0 : static_cast<size_t>(size)); }

void ADel(Array& array, int64_t pos) {
  // This also turns away every position in an empty array, so back() below always has an element.
  if (pos < 1 || static_cast<uint64_t>(pos) > array.size()) return;
  const auto at = array.begin() + static_cast<ptrdiff_t>(pos - 1);
  // Deleting position 2 of {10, 20, 30, 40} moves 30 and 40 one place forward and then blanks the
  // last slot: {10, 30, 40, NIL}.
  std::move(at + 1, array.end(), at);
  array.back() = Value();
}

void AIns(Array& array, int64_t pos) {
  if (pos < 1 || static_cast<uint64_t>(pos) > array.size()) return;
  const auto at = array.begin() + static_cast<ptrdiff_t>(pos - 1);
  // Moves from the back, so no element is overwritten before it has been moved. Inserting at
  // position 2 of {10, 20, 30, 40} gives {10, NIL, 20, 30}.
  std::move_backward(at, array.end() - 1, array.end());
  *at = Value();
}

size_t AScan(const Array& array, const Value& target, std::optional<int64_t> start,
             std::optional<int64_t> count) {
  const Range range = Clip(array.size(), start, count);
  if (target.IsBlock()) {
    Block& block = *target.AsBlock();
    // The size is tested again on each pass because the block may shrink the array; elements it
    // appends beyond range.last are not scanned.
    for (size_t i = range.first; i < range.last && i < array.size(); ++i) {
      // A copy: the block may change the array it scans.
      const Value element = array[i];
      if (Call(block, element, Value(i + 1)).IsTrue()) return i + 1;
    }
    return 0;
  }
  for (size_t i = range.first; i < range.last; ++i) {
    if (Equal(array[i], target)) return i + 1;
  }
  return 0;
}

void ACopy(const Array& source, Array& target, std::optional<int64_t> start,
           std::optional<int64_t> count, std::optional<int64_t> target_pos) {
  const Range from = Clip(source.size(), start, count);
  const Range to = Clip(target.size(), target_pos, std::nullopt);
  // The shorter of the two ranges decides, so the target never grows. A start outside either array
  // gives an empty range and nothing is copied.
  const size_t n = std::min(from.last - from.first, to.last - to.first);
  if (n == 0) return;
  if (&source == &target) {
    // Overlapping ranges of one array: copy through a buffer.
    const auto first = source.begin() + static_cast<ptrdiff_t>(from.first);
    // Copying positions 1 to 3 of {1, 2, 3, 4} to position 2 must give {1, 1, 2, 3}; a direct
    // forward copy would read elements it had already overwritten.
    const Array part(first, first + static_cast<ptrdiff_t>(n));
    std::copy(part.begin(), part.end(), target.begin() + static_cast<ptrdiff_t>(to.first));
    return;
  }
  std::copy_n(source.begin() + static_cast<ptrdiff_t>(from.first), n,
              target.begin() + static_cast<ptrdiff_t>(to.first));
}

ArrayPtr AClone(const Array& source) {
  // The map lives for one call, so sharing is kept within a single result, and two calls give
  // independent clones.
  std::map<const Array*, ArrayPtr> clones;
  return CloneInto(source, clones);
}

void AEval(const Array& array, Block& block, std::optional<int64_t> start,
           std::optional<int64_t> count) {
  const Range range = Clip(array.size(), start, count);
  // The block may shrink the array: stop at its current end.
  for (size_t i = range.first; i < range.last && i < array.size(); ++i) {
    // Held by value, since a block that resizes the array could leave a reference into it
    // dangling.
    const Value element = array[i];
    Call(block, element, Value(i + 1));
  }
}

void ASort(Array& array, std::optional<int64_t> start, std::optional<int64_t> count, Block* order) {
  const Range range = Clip(array.size(), start, count);
  // Fewer than two elements need no ordering, so the block is not called at all.
  if (range.last - range.first < 2) return;
  // Sort a copy, then move it back: a block that throws leaves the array untouched, and one that
  // changes the array while it sorts cannot make the sort read outside it.
  Array part(array.begin() + static_cast<ptrdiff_t>(range.first),
             array.begin() + static_cast<ptrdiff_t>(range.last));
  if (order != nullptr) {
    // Only a true answer puts a before b; when neither goes before the other, stability keeps
    // their present order.
    std::stable_sort(part.begin(), part.end(), [order](const Value& a, const Value& b) {
      return Call(*order, a, b).IsTrue();
    });
  } else {
    std::stable_sort(part.begin(), part.end(),
                     [](const Value& a, const Value& b) { return SortOrder(a, b) < 0; });
  }
  if (array.size() < range.last) return;  // the block shrank the array: nothing sensible to write
  std::move(part.begin(), part.end(), array.begin() + static_cast<ptrdiff_t>(range.first));
}

// Each call handles the first dimension and passes the rest on. {2, 3} makes two elements, each
// filled by its own call with {3}, which makes three NILs.
ArrayPtr NewArray(std::span<const int64_t> dimensions) {
  if (dimensions.empty()) return std::make_shared<Array>();
  const size_t size = dimensions.front() <= 0 ? 0 : static_cast<size_t>(dimensions.front());
  auto array = std::make_shared<Array>(size);
  if (dimensions.size() > 1) {
    // A separate call per element gives each row its own array; one shared result would make a
    // change in one row appear in all of them.
    for (Value& element : *array) element = Value(NewArray(dimensions.subspan(1)));
  }
  return array;
}

namespace {

using Args = std::span<const Value>;

// Folds two layers of optional into one, so callers have a single "no value" case to handle.
std::optional<int64_t> OptionalInteger(Args args, size_t i) {
  auto n = ArgumentOf<std::optional<int64_t>>::From(args, i);
  return n ? *n : std::nullopt;
}

// The adapter of a function whose first argument must be an array: anything else raises the
// argument error of `name`.
template <class Body>
Function OnArray(const char* name, Body body) {
  // The function keeps the pointer `name`, not a copy of the text, so the name must outlive the
  // registration; string literals do.
  return [name, body](Args args) -> Value {
    if (args.empty() || !args[0].IsArray()) return RaiseArgumentError(name, args);
    return body(*args[0].AsArray(), args);
  };
}

Value ArgumentOrNil(Args args, size_t i) { return i < args.size() ? args[i] : Value(); }

}  // namespace

void RegisterArrayFunctions(FunctionRegistry& registry) {
  registry.Register("AADD", OnArray("AADD", [](Array& array, Args args) {
                      return AAdd(array, ArgumentOrNil(args, 1));
                    }));
  registry.Register("ASIZE", OnArray("ASIZE", [](Array& array, Args args) {
                      // The number test comes first because the size is dereferenced below without
                      // a check of its own.
                      if (args.size() < 2 || !args[1].IsNumber()) {
                        return RaiseArgumentError("ASIZE", args);
                      }
                      ASize(array, *OptionalInteger(args, 1));
                      return args[0];
                    }));
  registry.Register("ADEL", OnArray("ADEL", [](Array& array, Args args) {
                      // A missing position becomes 0, which ADel treats as outside the array, so
                      // nothing changes. AINS relies on the same rule.
                      ADel(array, OptionalInteger(args, 1).value_or(0));
                      return args[0];
                    }));
  registry.Register("AINS", OnArray("AINS", [](Array& array, Args args) {
                      AIns(array, OptionalInteger(args, 1).value_or(0));
                      return args[0];
                    }));
  registry.Register("ASCAN", OnArray("ASCAN", [](Array& array, Args args) {
                      // Without a second argument the scan looks for NIL.
                      return Value(AScan(array, ArgumentOrNil(args, 1), OptionalInteger(args, 2),
                                         OptionalInteger(args, 3)));
                    }));
  registry.Register("ACOPY", OnArray("ACOPY", [](Array& array, Args args) {
                      if (args.size() < 2 || !args[1].IsArray()) {
                        return RaiseArgumentError("ACOPY", args);
                      }
                      ACopy(array, *args[1].AsArray(), OptionalInteger(args, 2),
                            OptionalInteger(args, 3), OptionalInteger(args, 4));
                      // Answers the target, not the source; it is the same shared array that was
                      // just written to.
                      return args[1];
                    }));
  registry.Register("ACLONE", [](Args args) {
    // Anything but an array clones to NIL.
    return !args.empty() && args[0].IsArray() ? Value(AClone(*args[0].AsArray())) : Value();
  });
  registry.Register("AEVAL", OnArray("AEVAL", [](Array& array, Args args) {
                      if (args.size() < 2 || !args[1].IsBlock()) {
                        return RaiseArgumentError("AEVAL", args);
                      }
                      AEval(array, *args[1].AsBlock(), OptionalInteger(args, 2),
                            OptionalInteger(args, 3));
                      return args[0];
                    }));
  registry.Register("ASORT", OnArray("ASORT", [](Array& array, Args args) {
                      // The block is the fourth argument; anything else in that place is ignored
                      // and the default order applies.
                      Block* order =
                          args.size() > 3 && args[3].IsBlock() ? args[3].AsBlock().get() : nullptr;
                      ASort(array, OptionalInteger(args, 1), OptionalInteger(args, 2), order);
                      return args[0];
                    }));
  // Not wrapped in OnArray, since its arguments are the dimensions and there is no array yet.
  registry.Register("ARRAY", [](Args args) {
    std::vector<int64_t> dimensions;
    for (size_t i = 0; i < args.size(); ++i) {
      if (!args[i].IsNumber()) return RaiseArgumentError("ARRAY", args);
      dimensions.push_back(*OptionalInteger(args, i));
    }
    // ARRAY() without arguments answers NIL, whereas NewArray itself would give an empty array.
    if (dimensions.empty()) return Value();
    return Value(NewArray(dimensions));
  });
}

}  // namespace xb
