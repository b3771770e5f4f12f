// Compiled blocks: compiling a text (raising the syntax error through the handler), evaluating a
// block with its parameter slots, the bound on nested evaluation, and the default binding.
#include <cstdint>
#include <utility>

#include "expr_code.h"
#include "xbase/error.h"

namespace xb {
namespace {

Binding& Defaults() {
  static Binding defaults;
  return defaults;
}

// Nested evaluation (blocks calling blocks, macros evaluating macros) is bounded by a count and
// by the stack the chain has used since the outermost evaluation, so no text can overflow it.
constexpr int kMaxNesting = 1000;
constexpr uintptr_t kStackBudget = 512 * 1024;

thread_local int nesting = 0;
thread_local uintptr_t outermost_frame = 0;

class NestingGuard {
 public:
  NestingGuard() {
    const auto here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    if (nesting == 0) outermost_frame = here;
    const uintptr_t used = outermost_frame > here ? outermost_frame - here : here - outermost_frame;
    within_ = nesting < kMaxNesting && used < kStackBudget;
    ++nesting;
  }
  ~NestingGuard() { --nesting; }
  NestingGuard(const NestingGuard&) = delete;
  NestingGuard& operator=(const NestingGuard&) = delete;
  bool Within() const { return within_; }

 private:
  bool within_ = true;
};

// The slots of one evaluation: inline for the common small blocks.
class Slots {
 public:
  explicit Slots(size_t count) : data_(inline_) {
    if (count > kInline) {
      heap_.resize(count);
      data_ = heap_.data();
    }
  }
  Value* Data() { return data_; }

 private:
  static constexpr size_t kInline = 8;
  Value inline_[kInline];
  std::vector<Value> heap_;
  Value* data_;
};

// A block that answers one value: what a text that failed to compile gives when the handler
// substituted a value for the syntax error.
CompiledBlockPtr ConstantBlock(std::string_view text, const BoundNames& names, Value value) {
  auto program = std::make_shared<CompiledProgram>();
  program->text = std::string(text);
  program->names = names;
  program->body.push_back(MakeConstant(std::move(value)));
  return std::make_shared<CompiledBlock>(std::move(program), Array());
}

}  // namespace

CompiledBlock::CompiledBlock(std::shared_ptr<const CompiledProgram> program, Array captured)
    : program_(std::move(program)), captured_(std::move(captured)) {}

CompiledBlock::~CompiledBlock() = default;

Value CompiledBlock::Eval(std::span<const Value> args) {
  NestingGuard guard;
  if (!guard.Within()) return RaiseBaseError(GenCode::Complexity, 8, "EVAL");
  // Hold the program: the evaluation may drop the last other reference to this block.
  const std::shared_ptr<const CompiledProgram> program = program_;
  Slots slots(program->captured + program->params);
  Value* data = slots.Data();
  for (size_t i = 0; i < program->captured; ++i) data[i] = captured_[i];
  for (size_t i = 0; i < program->params && i < args.size(); ++i) {
    data[program->captured + i] = args[i];
  }
  if (program->body.empty()) return Value();
  Frame frame{data, &program->names};
  const size_t last = program->body.size() - 1;
  for (size_t i = 0; i < last; ++i) program->body[i]->Eval(frame);
  return program->body[last]->Eval(frame);
}

const std::string& CompiledBlock::Text() const { return program_->text; }

int CompiledBlock::ParamCount() const { return static_cast<int>(program_->params); }

bool CompiledBlock::IsBlockLiteral() const { return program_->block_literal; }

CompiledBlockPtr TryCompile(std::string_view text, const Binding& binding,
                            std::optional<CompileError>& error) {
  error.reset();
  try {
    return std::make_shared<CompiledBlock>(CompileProgram(text, FillDefaults(binding)), Array());
  } catch (const CompileError& fault) {
    error = fault;
    return nullptr;
  }
}

std::shared_ptr<const ParsedExpression> ParseOnce(std::string_view text) {
  // Without a lookup a macro would not expand as the compiler expands it.
  if (text.find('&') != std::string_view::npos) return nullptr;
  try {
    auto parsed = std::make_shared<ParsedExpression>(ParseExpression(text));
    if (!parsed->root) return nullptr;
    return parsed;
  } catch (const CompileError&) {
    return nullptr;
  }
}

CompiledBlockPtr TryCompileParsed(const ParsedExpression& parsed, const Binding& binding,
                                  std::optional<CompileError>& error) {
  error.reset();
  try {
    return std::make_shared<CompiledBlock>(CompileParsed(parsed, FillDefaults(binding)), Array());
  } catch (const CompileError& fault) {
    error = fault;
    return nullptr;
  }
}

CompiledBlockPtr Compile(std::string_view text, const Binding& binding) {
  std::optional<CompileError> fault;
  CompiledBlockPtr block = TryCompile(text, binding, fault);
  if (block) return block;
  Value substitute =
      RaiseError(Error{.gen_code = GenCode::Syntax,
                       .subsystem = "BASE",
                       .sub_code = 1449,
                       .description = "Syntax error: " + std::string(fault->what()) +
                                      " at position " + std::to_string(fault->Position() + 1),
                       .operation = std::string(text),
                       .can_substitute = true});
  return ConstantBlock(text, FillDefaults(binding), std::move(substitute));
}

Binding SetDefaultBinding(const Binding& binding) {
  Binding previous = Defaults();
  Defaults() = binding;
  return previous;
}

const Binding& DefaultBinding() { return Defaults(); }

}  // namespace xb
