// Code nodes that need no binding: constants, lists, array and block literals, parameters.

#include <utility>

#include "expr_code.h"
#include "xbase/collation.h"

namespace xb {
namespace {

// Ignores the frame and answers a copy of the stored value on each evaluation.
class Constant final : public Code {
 public:
  explicit Constant(Value value) : value_(std::move(value)) {}
  Value Eval(Frame&) const override { return value_; }

 private:
  Value value_;
};

// (a, b, c): evaluates each in turn and answers the last.
class List final : public Code {
 public:
  explicit List(std::vector<CodePtr> items) : items_(std::move(items)) {}
  Value Eval(Frame& frame) const override {
    for (size_t i = 0; i + 1 < items_.size(); ++i) items_[i]->Eval(frame);
    // back() needs at least one item, so an empty vector must not reach MakeList.
    return items_.back()->Eval(frame);
  }

 private:
  std::vector<CodePtr> items_;
};

// {a, b}: a new array on every evaluation (arrays are shared references).
class ArrayLiteral final : public Code {
 public:
  explicit ArrayLiteral(std::vector<CodePtr> elements) : elements_(std::move(elements)) {}
  Value Eval(Frame& frame) const override {
    auto array = std::make_shared<Array>();
    array->reserve(elements_.size());
    for (const CodePtr& element : elements_) array->push_back(element->Eval(frame));
    return Value(std::move(array));
  }

 private:
  std::vector<CodePtr> elements_;
};

// {|x| ...} inside an expression: a new block that keeps the current values of the enclosing
// blocks' parameters.
class BlockLiteral final : public Code {
 public:
  explicit BlockLiteral(std::shared_ptr<const CompiledProgram> program)
      : program_(std::move(program)) {}
  Value Eval(Frame& frame) const override {
    // Copies the first program_->captured slots, so the enclosing values must fill the front of
    // the frame. Assigning to the outer parameter later does not change the block's copy, while
    // changes to the elements of a captured array show in both.
    Array captured(frame.slots, frame.slots + program_->captured);
    return Value(BlockPtr(std::make_shared<CompiledBlock>(program_, std::move(captured))));
  }

 private:
  std::shared_ptr<const CompiledProgram> program_;
};

// Reads and writes one slot of the running frame. The slot number is not checked here, so it must
// lie within the frame.
class Param final : public TargetCode {
 public:
  explicit Param(size_t slot) : slot_(slot) {}
  Value Eval(Frame& frame) const override { return frame.slots[slot_]; }
  Value Store(Frame& frame, Value value) const override {
    frame.slots[slot_] = value;
    return value;
  }
  Value Update(Frame& frame, const Change& change, bool answer_old) const override {
    // A copy, because Apply may run code that assigns the same slot: with x = 1, x += (x := 5)
    // adds 5 to the old 1 and leaves 6.
    Value old = frame.slots[slot_];
    frame.slots[slot_] = change.Apply(old);
    return answer_old ? old : frame.slots[slot_];
  }

 private:
  size_t slot_;
};

}  // namespace

// Evaluates the arguments from left to right. Up to kInline values stay in the inline buffer; one
// more moves all of them to the heap, and data_ points at whichever is in use.
ArgValues::ArgValues(const std::vector<CodePtr>& args, Frame& frame)
    : data_(inline_), count_(args.size()) {
  if (count_ > kInline) {
    heap_.resize(count_);
    data_ = heap_.data();
  }
  for (size_t i = 0; i < count_; ++i) data_[i] = args[i]->Eval(frame);
}

CodePtr MakeConstant(Value value) { return std::make_unique<Constant>(std::move(value)); }

CodePtr MakeList(std::vector<CodePtr> items) {
  // A single item needs no List around it, so it is handed back as it is.
  if (items.size() == 1) return std::move(items.front());
  return std::make_unique<List>(std::move(items));
}

CodePtr MakeArrayLiteral(std::vector<CodePtr> elements) {
  return std::make_unique<ArrayLiteral>(std::move(elements));
}

CodePtr MakeBlockLiteral(std::shared_ptr<const CompiledProgram> program) {
  return std::make_unique<BlockLiteral>(std::move(program));
}

TargetPtr MakeParam(size_t slot) { return std::make_unique<Param>(slot); }

std::string UpperName(std::string_view name) { return AsciiUpperText(name); }

}  // namespace xb
