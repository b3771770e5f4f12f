// STRTOCB and DOBREAK.
#include "base/code_blocks.h"

#include <gtest/gtest.h>

#include "base/testing/base_test.h"
#include "xbase/conversions.h"
#include "xbase/error.h"

namespace base {
namespace {

class CodeBlockTest : public testing::BaseTest {};

TEST_F(CodeBlockTest, TextBecomesABlockWithoutParameters) {
  // The cases cover arithmetic, a nested call, a conditional and a function registered by the
  // base, which shows that blocks reach the registry.
  const std::vector<std::pair<std::string, xb::Value>> cases = {
      {"1 + 2", xb::Value(3.0)},
      {"Upper( \"abc\" ) + \"d\"", xb::Value("ABCd")},
      {"IIF( 2 > 1, 5, 6 )", xb::Value(5.0)},
      {"STRCOUNT( \"aaaa\", \"aa\" )", xb::Value(2.0)},
  };
  for (const auto& [text, expected] : cases) {
    const xb::CompiledBlockPtr block = STRTOCB(text);
    ASSERT_TRUE(block) << text;
    EXPECT_EQ(block->ParamCount(), 0) << text;
    const xb::Value got = block->Eval();
    // Compared as text, so one check serves both numbers and strings.
    EXPECT_EQ(xb::CValToChar(got), xb::CValToChar(expected)) << text;
  }
  // An empty text is an empty body: the block answers NIL.
  EXPECT_TRUE(STRTOCB("")->Eval().IsNil());
  // Spaces alone count as an empty body too.
  EXPECT_TRUE(STRTOCB("   ")->Eval().IsNil());
  // By name: the stored form's block, evaluated as often as asked.
  const xb::Value block = xb::Functions().Call("STRTOCB", {xb::Value("2 * 21")});
  // Evaluated twice to show that a block is not used up by its first run.
  ASSERT_TRUE(block.IsBlock());
  EXPECT_EQ(block.AsBlock()->Eval({}).NumberOr(0), 42);
  EXPECT_EQ(block.AsBlock()->Eval({}).NumberOr(0), 42);
}

TEST_F(CodeBlockTest, BreakLeavesOnlyTheInnermostSequence) {
  std::vector<std::string> steps;
  const auto outer = xb::RunSequence([&] {
    const auto inner = xb::RunSequence([&] {
      steps.push_back("inner");
      DOBREAK();
    });
    // RunSequence answers a value when its body was broken off, so inner is set here and the outer
    // body carries on.
    steps.push_back(inner ? "inner broken" : "inner ended");
    // This break comes from inside a compiled block and runs in the outer sequence, so it must
    // pass through Eval and skip the step after it.
    STRTOCB("DOBREAK()")->Eval();
    steps.push_back("not reached");
  });
  EXPECT_TRUE(outer.has_value());
  EXPECT_EQ(steps, (std::vector<std::string>{"inner", "inner broken"}));
}

}  // namespace
}  // namespace base
