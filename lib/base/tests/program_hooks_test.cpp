// Program hooks: the library calls what the program supplies; a replacement serves every caller;
// a hook the program does not supply is the undefined-function error.
#include "base/program_hooks.h"

#include <gtest/gtest.h>

#include "base/testing/base_test.h"

namespace base {
namespace {

using testing::BaseTest;

class ProgramHooksTest : public BaseTest {};

TEST_F(ProgramHooksTest, SuppliedHooksAreCalledByTheLibrary) {
  // The three hooks stay supplied until the end of the test, when their scopes close.
  ScopedHook ext(kHookIndexExt, [](std::span<const xb::Value>) { return xb::Value(".CDX"); });
  ScopedHook look(kHookLook07, [](std::span<const xb::Value>) { return xb::Value(true); });
  ScopedHook exe(kHookMainExeName, [](std::span<const xb::Value>) { return xb::Value("QZ.EXE"); });
  EXPECT_EQ(INDEXEXT(), ".CDX");
  EXPECT_TRUE(LLOOK07());
  EXPECT_EQ(APPMAINEXENAME(), "QZ.EXE");
}

TEST_F(ProgramHooksTest, AReplacementServesEveryCallerAndIsPutBack) {
  EXPECT_EQ(QZ_ACONFIG()->size(), 3u) << "the library's three configuration fields";
  // Each field is itself an array with its name first; index 1 is the second field.
  EXPECT_EQ((*(*QZ_ACONFIG())[1].AsArray())[0].AsText(), "RUTAAEB");
  {
    // Replaces the library's own list for this block only. The direct C++ call and the call by
    // name must both see the empty array, and the three fields return when `none` is destroyed.
    ScopedHook none(kHookConfigFields,
                    [](std::span<const xb::Value>) { return xb::Value::NewArray(); });
    EXPECT_TRUE(QZ_ACONFIG()->empty());
    EXPECT_TRUE(xb::Functions().Call("QZ_ACONFIG", {}).AsArray()->empty());
  }
  EXPECT_EQ(QZ_ACONFIG()->size(), 3u);
}

TEST_F(ProgramHooksTest, AHookTheProgramLacksIsTheUndefinedFunctionError) {
  xb::Error seen;
  // Keeps the error for the checks below and answers it with Nil, so OWND() returns a value the
  // test can examine.
  xb::SetErrorHandler([&seen](xb::Error& error) {
    seen = error;
    return xb::ErrorAnswer::Substitute(xb::Value());
  });
  {
    ScopedHook owner(kHookMainWindow, [](std::span<const xb::Value>) { return xb::Value(7); });
    // The lower-case name finds the hook too: case does not matter in the lookup.
    EXPECT_TRUE(HookSupplied("ownd"));
    EXPECT_EQ(OWND().AsNumber(), 7);
  }
  // This hook has no library version to fall back on, so leaving the block removes it altogether.
  EXPECT_FALSE(HookSupplied(kHookMainWindow));
  EXPECT_TRUE(OWND().IsNil());
  EXPECT_EQ(seen.gen_code, xb::GenCode::NoFunction);
  EXPECT_EQ(seen.operation, "OWND");
}

TEST_F(ProgramHooksTest, LibraryMoveFileRenames) {
  const std::string from = folder_ / "a.txt";
  const std::string to = folder_ / "b.txt";
  ASSERT_TRUE(xb::WriteWholeFile(from, "x"));
  EXPECT_TRUE(MOVEFILE(from, to));
  // Both ends are checked, since a plain copy would also create the target but leave the source
  // behind.
  EXPECT_TRUE(xb::FileExists(to));
  EXPECT_FALSE(xb::FileExists(from));
  EXPECT_FALSE(MOVEFILE(from, to)) << "a missing source fails";
}

}  // namespace
}  // namespace base
