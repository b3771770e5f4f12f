// The declared-DLL-function mechanism: typed calls into a test DLL loaded per call, entry names
// undecorated and decorated, ordinals, and the failure the user sees.
#include <gtest/gtest.h>

#include <map>

#include "kit/dll_function.h"
#include "kit/testing/recording_boxes.h"

namespace {

using kit::CallingConvention;
using kit::DllFailure;
using kit::DllFunction;
using kit::Ordinal;

// Calls functions in a test DLL and in Kernel32 through DllFunction, checking both the results and
// what the user is shown. A DllFunction is declared with a DLL and an entry name or ordinal, then
// called; the result is an optional, empty when the DLL or the entry is not found. The fixture
// puts RecordingBoxes in place of the message boxes, so tests can read the messages or check there
// were none. One test also replaces the loader, to choose the error code itself.
constexpr const char* kDll = "kit_test_dll.dll";

// The ordinal under which a loaded module exports a name, read from its export directory.
uint16_t ExportOrdinal(HMODULE module, const char* name) {
  // A module handle is the address where the image is mapped, and the headers hold offsets from
  // it, so adding base makes each offset a pointer. The module must stay loaded meanwhile.
  const auto* base = reinterpret_cast<const unsigned char*>(module);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
  const auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + dir.VirtualAddress);
  const auto* names = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
  const auto* ordinals = reinterpret_cast<const WORD*>(base + exports->AddressOfNameOrdinals);
  for (DWORD i = 0; i < exports->NumberOfNames; ++i) {
    if (std::string(reinterpret_cast<const char*>(base + names[i])) == name) {
      // names and ordinals run in parallel: ordinals[i] is a zero-based index, and Base makes it
      // the public ordinal. With Base 1, index 3 is ordinal 4.
      return static_cast<uint16_t>(ordinals[i] + exports->Base);
    }
  }
  // Zero stands for "not found"; the caller checks for it before using the ordinal.
  return 0;
}

class DllFunctionTest : public ::testing::Test {
 protected:
  kit::testing::RecordingBoxes boxes;
  // Bound to boxes, so it must be declared after it: members are destroyed in reverse order, and
  // the override goes first.
  kit::ScopedOverride<kit::MessageBoxes> useBoxes{boxes};
};

TEST_F(DllFunctionTest, CallsWithLogicalNumberAndTextArguments) {
  // An empty optional never equals a plain value, so these comparisons also prove that the call
  // took place.
  EXPECT_EQ((DllFunction<bool(int32_t)>(kDll, "IsPositive")(5)), true);
  EXPECT_EQ((DllFunction<bool(int32_t)>(kDll, "IsPositive")(-5)), false);
  EXPECT_EQ((DllFunction<bool(bool, bool)>(kDll, "BothTrue")(true, true)), true);
  EXPECT_EQ((DllFunction<bool(bool, bool)>(kDll, "BothTrue")(true, false)), false);
  EXPECT_EQ((DllFunction<int32_t(int32_t, int32_t)>(kDll, "AddNumbers")(-7, 30)), 23);
  // A bitwise complement: zero becomes all ones, where an arithmetic negation would leave it zero.
  EXPECT_EQ((DllFunction<uint32_t(uint32_t)>(kDll, "Negate")(0u)), 0xFFFFFFFFu);
  // Characters are counted: in UTF-8 the ñ alone would take two bytes and make it 4.
  EXPECT_EQ((DllFunction<int32_t(std::string)>(kDll, "TextLength")("Año")), 3);
  EXPECT_EQ((DllFunction<double(double)>(kDll, "Half")(5.0)), 2.5);
  EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(DllFunctionTest, TextResultsAreCopiedBeforeTheDllIsFreed) {
  const DllFunction<std::string(std::string)> greet(kDll, "Greet");
  const std::optional<std::string> greeting = greet("Ñandú");
  ASSERT_TRUE(greeting);
  EXPECT_EQ(*greeting, "Hola, Ñandú!");
  // GetModuleHandleA takes no reference and gives null once the module is out of the process, so
  // the text compared above cannot have been DLL memory.
  EXPECT_EQ(GetModuleHandleA(kDll), nullptr) << "each call frees the DLL it loaded";
}

TEST_F(DllFunctionTest, BuffersArePassedByReference) {
  char buffer[260]{};
  const DllFunction<uint32_t(uint32_t, char*)> fill(kDll, "FillBuffer");
  // The length leaves out the terminating zero: 3 for the drive and slash, 7 for the folder, 1 for
  // the slash, 3 for EXE. A buffer that is too small gets 15, terminator included.
  EXPECT_EQ(fill(sizeof buffer, buffer), 14u);
  EXPECT_STREQ(buffer, "C:\\Wendric\\EXE");
  char small[4]{};
  EXPECT_EQ(fill(sizeof small, small), 15u) << "the size it needs";
}

TEST_F(DllFunctionTest, CConventionEntries) {
  const DllFunction<int32_t(int32_t, int32_t, int32_t), CallingConvention::C> sum(kDll,
                                                                                  "SumOfThree");
  // Each argument fills its own decimal digit, so a lost or repeated one would show in the sum.
  EXPECT_EQ(sum(1, 20, 300), 321);
}

TEST_F(DllFunctionTest, EntriesAreFoundDecoratedAndByOrdinal) {
  // Exported only as "_Multiply@8" in the 64-bit test DLL: found from the plain name.
  EXPECT_EQ((DllFunction<int32_t(int32_t, int32_t)>(kDll, "Multiply")(6, 7)), 42);
  // A name declared decorated finds the undecorated export of a 64-bit DLL.
  EXPECT_EQ((DllFunction<int32_t(int32_t, int32_t)>(kDll, "_AddNumbers@8")(2, 3)), 5);

  HMODULE module = LoadLibraryA(kDll);
  ASSERT_NE(module, nullptr);
  const uint16_t ordinal = ExportOrdinal(module, "AddNumbers");
  // The ordinal is a plain number and outlives the module; the DllFunction below loads the DLL
  // again for itself.
  FreeLibrary(module);
  ASSERT_NE(ordinal, 0);
  EXPECT_EQ((DllFunction<int32_t(int32_t, int32_t)>(kDll, Ordinal{ordinal})(40, 2)), 42);
}

TEST(DllEntryNames, UndecoratedFirstThenTheOtherForm) {
  using kit::dll_detail::EntryNames;
  // The name as declared comes first. The size 16 is used only to decorate a plain name; a
  // decorated one just loses its own @8. "_Odd@" has no digits after the @, so it counts as plain
  // and gets the whole decoration.
  const std::map<std::string, std::vector<std::string>> standard{
      {"GetKelsamund", {"GetKelsamund", "_GetKelsamund@16"}},
      {"_FreeImage_GetFileType@8", {"_FreeImage_GetFileType@8", "FreeImage_GetFileType"}},
      {"_Odd@", {"_Odd@", "__Odd@@16"}},
  };
  for (const auto& [entry, expected] : standard)
    EXPECT_EQ(EntryNames(entry, 16, true), expected) << entry;
  EXPECT_EQ(EntryNames("SumOfThree", 12, false), std::vector<std::string>{"SumOfThree"})
      << "C-convention entries carry no size";
  // A bool counts as 4 bytes and a string as one pointer: 20 bytes in a 32-bit build, 24 in a
  // 64-bit one.
  EXPECT_EQ((kit::dll_detail::StackBytes<int32_t, bool, std::string, double>()),
            4 + 4 + sizeof(void*) + 8);
}

TEST_F(DllFunctionTest, AMissingEntryLeavesTheResultUnsetWithoutAMessage) {
  EXPECT_EQ((DllFunction<int32_t(int32_t)>(kDll, "NoSuchEntry")(1)), std::nullopt);
  // A function without a result still tells whether it was called.
  EXPECT_FALSE((DllFunction<void()>(kDll, "NoSuchEntry")()));
  EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(DllFunctionTest, AMissingDllShowsTheErrorCodeAndItsName) {
  const DllFunction<bool(std::string, std::string)> emfToPdf("QelbPdfMissing.dll", "EmfToPdf");
  EXPECT_EQ(emfToPdf("a.emf", "b.pdf"), std::nullopt);
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].kind, kit::BoxKind::Alert);
  EXPECT_EQ(boxes.shown()[0].title, std::nullopt) << "the alert's default title";
  // 126: ERROR_MOD_NOT_FOUND, what LoadLibrary leaves for a DLL that is not there.
  EXPECT_EQ(boxes.shown()[0].text, "Error code: 126 loading QelbPdfMissing.dll");
}

TEST_F(DllFunctionTest, SilentDeclarationsShowNothing) {
  EXPECT_EQ((DllFunction<bool()>("uxthemeMissing.dll", "IsAppThemed", DllFailure::Silent)()),
            std::nullopt);
  EXPECT_TRUE(boxes.shown().empty());
}

// A loader that fails with a given code: the message carries that code.
class FailingLoader final : public kit::DllLoader {
 public:
  HMODULE Load(const std::string&, uint32_t& error) override {
    // The code goes back through the reference, while the null handle signals the failure.
    error = 193;  // ERROR_BAD_EXE_FORMAT
    return nullptr;
  }
  FARPROC Find(HMODULE, const char*) override { return nullptr; }
  void Free(HMODULE) override {}
};

TEST_F(DllFunctionTest, TheMessageCarriesTheLoadersErrorCode) {
  FailingLoader loader;
  kit::ScopedOverride<kit::DllLoader> useLoader(loader);
  // Kernel32 is loaded in every Windows process, so this failure can only come from the replaced
  // loader.
  EXPECT_FALSE((DllFunction<void(int32_t)>("Kernel32", "SetLastError")(0)));
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].text, "Error code: 193 loading Kernel32");
}

TEST_F(DllFunctionTest, SystemDllsWork) {
  char folder[MAX_PATH]{};
  // The name has no extension; LoadLibrary adds .dll by default.
  const DllFunction<uint32_t(uint32_t, char*)> getCurrentDirectory("Kernel32",
                                                                   "GetCurrentDirectoryA");
  const std::optional<uint32_t> length = getCurrentDirectory(MAX_PATH, folder);
  ASSERT_TRUE(length);
  char expected[MAX_PATH]{};
  EXPECT_EQ(*length, GetCurrentDirectoryA(MAX_PATH, expected));
  EXPECT_STREQ(folder, expected);
}

}  // namespace
