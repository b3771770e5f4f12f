/*
 * Evaluates report expressions given as text, compiling each distinct text once, on its first
 * evaluation.
 */
#include "printing/report_expressions.h"

#include <span>
#include <utility>

namespace printing {

ReportExpression::ReportExpression(std::string text, const xb::Binding& binding)
    : text_(std::move(text)), binding_(binding) {}

xb::Value ReportExpression::Eval(std::initializer_list<xb::Value> args) {
  if (!block_) block_ = xb::Compile(text_, binding_);
  return block_->Eval(std::span<const xb::Value>(args.begin(), args.size()));
}

xb::Value ReportExpressions::Eval(const std::string& text, std::initializer_list<xb::Value> args) {
  // try_emplace leaves an entry already stored under this text alone, so its compiled block is
  // used again.
  return expressions_.try_emplace(text, text, binding_).first->second.Eval(args);
}

}  // namespace printing
