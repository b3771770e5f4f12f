// The origin chooser Kelsamund.dll through its double beside the tests: a folder answered, a
// cancel, and a DLL that cannot be loaded (told in Spanish, with the stop icon).
#include <windows.h>

#include <gtest/gtest.h>

#include "kit/dll_function.h"
#include "migration/origin_chooser.h"
#include "migration_test.h"

namespace migration {
namespace {

using testing::MigrationTest;

std::string Environment(const char* name) {
  char buffer[512] = {};
  // An unset variable gives length 0. A value that does not fit gives the size needed, above 512,
  // and is answered as empty too, so the buffer is not read past its end.
  const DWORD length = GetEnvironmentVariableA(name, buffer, sizeof buffer);
  return std::string(buffer, length < sizeof buffer ? length : 0);
}

TEST_F(MigrationTest, ChooserAnswersTheFolderPicked) {
  SetEnvironmentVariableA("KELSAMUND_ANSWER", "D:\\Wendric 2011\\EXE");
  // A null value removes the variable, so what is read from it below was written during this call.
  SetEnvironmentVariableA("KELSAMUND_ASKED", nullptr);
  EXPECT_EQ(GETKELSAMUND(3, 7, 1, ProductLineNumber("2")), "D:\\Wendric 2011\\EXE");
  // The three numbers arrive in the order given, followed by the product line that
  // ProductLineNumber made of "2".
  EXPECT_EQ(Environment("KELSAMUND_ASKED"), "3,7,1,2");
  EXPECT_TRUE(boxes_.shown().empty());
  SetEnvironmentVariableA("KELSAMUND_ANSWER", nullptr);
}

TEST_F(MigrationTest, ChooserCancelledAnswersNothing) {
  // No answer in the environment is how the double plays a cancel, and a cancel shows no box.
  SetEnvironmentVariableA("KELSAMUND_ANSWER", nullptr);
  EXPECT_EQ(GETKELSAMUND(3, 7, 1, 0), "");
  EXPECT_EQ(Environment("KELSAMUND_ASKED"), "3,7,1,0");
  EXPECT_TRUE(boxes_.shown().empty());
}

// A loader that finds no DLL.
class MissingDlls final : public kit::DllLoader {
 public:
  HMODULE Load(const std::string&, uint32_t& error) override {
    error = ERROR_MOD_NOT_FOUND;
    return nullptr;
  }
  FARPROC Find(HMODULE, const char*) override { return nullptr; }
  void Free(HMODULE) override {}
};

TEST_F(MigrationTest, ChooserThatCannotBeLoadedIsSaidAndAnswersNothing) {
  MissingDlls missing;
  // Declared after the loader it refers to, so it is destroyed first and does not outlive it.
  const kit::ScopedOverride<kit::DllLoader> loader(missing);
  EXPECT_EQ(GETKELSAMUND(3, 7, 1, 0), "");
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].kind, kit::BoxKind::Stop);
  EXPECT_EQ(boxes_.shown()[0].title, "Atención");
  EXPECT_EQ(boxes_.shown()[0].text, kChooserMissing);
}

TEST(ProductLine, TextBecomesANumber) {
  EXPECT_EQ(ProductLineNumber(""), 0);
  EXPECT_EQ(ProductLineNumber("3"), 3);
  // Leading blanks are skipped, and text without a number gives 0, as empty text does.
  EXPECT_EQ(ProductLineNumber(" 12"), 12);
  EXPECT_EQ(ProductLineNumber("x"), 0);
}

}  // namespace
}  // namespace migration
