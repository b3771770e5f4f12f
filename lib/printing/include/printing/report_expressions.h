// A report's expressions compiled once for the run: the engine evaluates a group's key at every
// record and its header at every group, and a compile costs far more than an evaluation.
#pragma once

#include <initializer_list>
#include <map>
#include <string>

#include "xbase/expression.h"
#include "xbase/value.h"

namespace printing {

// One expression, compiled at its first evaluation with the binding it was given.
class ReportExpression {
 public:
  explicit ReportExpression(std::string text, const xb::Binding& binding = {});
  xb::Value Eval(std::initializer_list<xb::Value> args = {});

 private:
  std::string text_;
  xb::Binding binding_;
  xb::CompiledBlockPtr block_;
};

// Expressions by their text, each compiled once with the binding the set was given.
class ReportExpressions {
 public:
  explicit ReportExpressions(const xb::Binding& binding = {}) : binding_(binding) {}
  xb::Value Eval(const std::string& text, std::initializer_list<xb::Value> args = {});

 private:
  xb::Binding binding_;
  std::map<std::string, ReportExpression> expressions_;
};

}  // namespace printing
