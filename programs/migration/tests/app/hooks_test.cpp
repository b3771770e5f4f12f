// The hooks Brelko supplies to the library by name, and the report generator's comparison.
#include <gtest/gtest.h>

#include "base/program_hooks.h"
#include "brelko/hooks.h"
#include "xbase/registry.h"

namespace brelko {
namespace {

// Registers the program's hooks in the shared function registry and asks for them through the
// library's own wrappers and CallHook, so both the name a hook is filed under and its answer are
// checked. The second test needs no registry and runs TI_COMPARE over a table of value pairs of
// mixed kinds.
TEST(BrelkoHooks, AnswerWhatTheLibraryAsks) {
  xb::FunctionRegistry& registry = xb::Functions();
  RegisterBrelkoHooks(registry, [] { return xb::Value(1234); });
  EXPECT_EQ(base::OWND().AsNumber(), 1234);
  EXPECT_EQ(base::CallHook(base::kHookProduct).AsText(), "ZELMAR");
  EXPECT_EQ(base::APPMAINEXENAME(), "ZELMARW.EXE");
  EXPECT_EQ(base::INDEXEXT(), ".CDX");
  EXPECT_TRUE(base::LLOOK07());
  EXPECT_TRUE(base::CallHook(base::kHookLogo, {true, false}).IsNil());
  const xb::Value windows = base::CallHook(base::kHookListWindows);
  ASSERT_TRUE(windows.IsArray());
  EXPECT_TRUE(windows.AsArray()->empty());
  EXPECT_TRUE(base::CallHook(base::kHookIndexChain).IsNil());
  EXPECT_TRUE(base::CallHook(base::kHookConfigFields).IsNil());
  EXPECT_TRUE(base::CallHook(base::kHookCompare, {"  abc ", "ABC"}).AsLogical());
  EXPECT_EQ(DBSETDRIVER(), "DBFCDX");

  // Registering again must replace the earlier window callback: OWND gave 1234 above and is nil
  // from here on.
  RegisterBrelkoHooks(registry, [] { return xb::Value(); });
  EXPECT_TRUE(base::OWND().IsNil()) << "nothing before the dialog exists";
}

// The first value decides how the pair is compared, so the order matters: 12 against " 12.00"
// compares numbers and is equal, while a text first compares trimmed texts without regard to case.
TEST(TiCompare, ConvertsTheSecondValueToTheFirstOnesKind) {
  struct Case {
    xb::Value first, second;
    bool equal;
  };
  const Case cases[] = {
      {"  Madrid ", "MADRID", true},
      {"Madrid", "Madrid2", false},
      {"12", 12, true},  // the number as STR, trimmed
      {"12", 13, false},
      {12, "12", true},  // the text by VAL
      {12, " 12.00", true},
      {12, "x", false},
      {0, "x", true},  // VAL of a non-number is 0
      {true, true, true},
      {true, false, false},
      {xb::Value(), xb::Value(), true},
      {true, "T", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TI_COMPARE(c.first, c.second), c.equal)
        << c.first.TypeLetter() << " / " << c.second.TypeLetter();
  }
}

}  // namespace
}  // namespace brelko
