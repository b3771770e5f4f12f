// Settings: private INI files (TIni), registry values (TReg32) and the log line (LOGFILE).
#include <gtest/gtest.h>

#include "kit/ini_file.h"
#include "kit/log_file.h"
#include "kit/registry.h"
#include "kit_test_support.h"
#include "xbase/clock.h"
#include "xbase/date_functions.h"
#include "xbase/settings.h"

namespace {

using kit::TIni;
using kit_test::TempFolder;

// Writes settings and log lines and reads them back, with files in a TempFolder of the test's own
// and registry values under a key in HKEY_CURRENT_USER. The registry values are written with plain
// Windows calls before each RegistryTest and deleted after it, so reading is checked against data
// that the kit did not write. The log tests hold the clock still, which lets them compare whole
// lines.
TEST(Ini, RoundTripsTextsAndNumbersInSections) {
  TempFolder folder;
  const TIni ini(folder.path + "qzpg.config");
  // Read before the first Set, while there is no file. The same entry gives "1" further down, so
  // that value must have come from the file.
  EXPECT_EQ(ini.Get("Configuration", "Tessaloon", "0"), "0") << "a missing file gives the default";
  ASSERT_TRUE(ini.Set("Configuration", "Tessaloon", "1"));
  ASSERT_TRUE(ini.Set("ButtonBar", "1", "Principal,2"));
  ASSERT_TRUE(ini.Set("ButtonBar", "Alto", 68));
  ASSERT_TRUE(ini.Set("Configuración", "Nombre", "Año contable ñ"));

  EXPECT_EQ(ini.Get("Configuration", "Tessaloon", "0"), "1");
  EXPECT_EQ(ini.Get("configuration", "TESSALOON"), "1") << "names are compared without case";
  EXPECT_EQ(ini.Get("ButtonBar", "1"), "Principal,2");
  EXPECT_EQ(ini.GetNumber("ButtonBar", "Alto"), 68);
  // "Ancho" was never written, so the caller's own default comes back, here a negative one.
  EXPECT_EQ(ini.GetNumber("ButtonBar", "Ancho", -5), -5);
  EXPECT_EQ(ini.Get("Configuración", "Nombre"), "Año contable ñ");
  // Sections and entries are listed in the order they were first written; ButtonBar was written to
  // twice and appears once.
  EXPECT_EQ(ini.Sections(),
            (std::vector<std::string>{"Configuration", "ButtonBar", "Configuración"}));
  EXPECT_EQ(ini.Entries("ButtonBar"), (std::vector<std::string>{"1", "Alto"}));
}

TEST(Ini, ClearsEntriesAndWholeSections) {
  TempFolder folder;
  const TIni ini(folder.path + "barra.ini");
  ini.Set("ButtonBar.Principal", "Button1", "a,b,,,,,T,F,,F");
  ini.Set("ButtonBar.Principal", "Button2", "c,d,,,,,T,F,,F");
  // A neighbour section, to show that deleting the other one leaves it alone.
  ini.Set("Otra", "Clave", "queda");
  ASSERT_TRUE(ini.DelEntry("ButtonBar.Principal", "Button1"));
  EXPECT_EQ(ini.Entries("ButtonBar.Principal"), std::vector<std::string>{"Button2"});
  ASSERT_TRUE(ini.DelSection("ButtonBar.Principal"));
  EXPECT_TRUE(ini.Entries("ButtonBar.Principal").empty());
  // The stored text was different, so "-" can only be the default for an entry that is gone.
  EXPECT_EQ(ini.Get("ButtonBar.Principal", "Button2", "-"), "-");
  EXPECT_EQ(ini.Get("Otra", "Clave"), "queda");
}

TEST(Ini, ReadsValuesLongerThanTheFirstBuffer) {
  TempFolder folder;
  const TIni ini(folder.path + "largo.ini");
  // 3000 characters, so a read that stopped at a shorter buffer would return a cut text and fail
  // the comparison.
  const std::string longValue(3000, 'x');
  ASSERT_TRUE(ini.Set("S", "Largo", longValue));
  EXPECT_EQ(ini.Get("S", "Largo"), longValue);
}

// Gives each test a key with one text and one number value. The ASSERT in SetUp is fatal, so when
// the key cannot be created the test body does not run.
class RegistryTest : public ::testing::Test {
 protected:
  static constexpr const char* kKey = "Software\\WendricKitTests";
  void SetUp() override {
    HKEY key = nullptr;
    ASSERT_EQ(
        RegCreateKeyExA(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
        ERROR_SUCCESS);
    const char path[] = "C:\\Grupo QZ\\Panel\\";
    // `sizeof path` counts the closing null, which REG_SZ data must include; the text read back is
    // expected without it.
    RegSetValueExA(key, "QZPG_FULLPATH", 0, REG_SZ, reinterpret_cast<const BYTE*>(path),
                   sizeof path);
    const DWORD number = 2012;
    RegSetValueExA(key, "Anno", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                   sizeof number);
    RegCloseKey(key);
  }
  void TearDown() override { RegDeleteKeyA(HKEY_CURRENT_USER, kKey); }
};

TEST_F(RegistryTest, ReadsTextAndNumberValues) {
  const kit::TReg32 reg(HKEY_CURRENT_USER, kKey);
  ASSERT_TRUE(reg.IsOpen());
  EXPECT_EQ(reg.Get("QZPG_FULLPATH"), "C:\\Grupo QZ\\Panel\\");
  EXPECT_EQ(reg.GetNumber("Anno"), 2012u);
  // The stored type has to match the call: neither a number read as text nor a text read as a
  // number is converted, both give nullopt.
  EXPECT_EQ(reg.Get("Anno"), std::nullopt) << "a number is not a text";
  EXPECT_EQ(reg.GetNumber("QZPG_FULLPATH"), std::nullopt);
  EXPECT_EQ(reg.Get("Falta"), std::nullopt);
}

TEST_F(RegistryTest, AMissingKeyReadsNothing) {
  // Building the reader on a key that does not exist is allowed; the reads that follow give
  // nullopt.
  const kit::TReg32 reg(HKEY_LOCAL_MACHINE, "SOFTWARE\\No Such Vendor\\No Such Key");
  EXPECT_FALSE(reg.IsOpen());
  EXPECT_EQ(reg.Get("QZPG_FULLPATH"), std::nullopt);
  EXPECT_EQ(reg.GetNumber("Anno"), std::nullopt);
}

// Holds the time fixed for the whole test, so a line built now equals a line built a moment later.
class LogFileTest : public ::testing::Test {
 protected:
  // 5 March 2012, 09:07:03.
  xb::ScopedClock clock{[] {
    return xb::LocalTime{.date = xb::MakeDate(2012, 3, 5), .hour = 9, .minute = 7, .second = 3};
  }};
};

TEST_F(LogFileTest, LineHoldsDateBlankTimeColonAndTabbedItems) {
  // The date format is a program-wide setting, so the old one is kept here and put back at the end
  // for the tests that follow.
  const std::string saved = xb::settings::SetDateFormat("dd-mm-yy");
  // A tab follows each item, the last included. With no items nothing stands between the blank
  // after the colon and the line end.
  EXPECT_EQ(kit::LogLine({"Tabla:Clientes", "tiempo:00:00:02"}),
            "05-03-12 09:07:03: Tabla:Clientes\ttiempo:00:00:02\t\r\n");
  EXPECT_EQ(kit::LogLine({}), "05-03-12 09:07:03: \r\n");
  xb::settings::SetDateFormat("dd-mm-yyyy");
  EXPECT_EQ(kit::LogLine({"x"}), "05-03-2012 09:07:03: x\t\r\n") << "the program's date format";
  xb::settings::SetDateFormat(saved);
}

TEST_F(LogFileTest, AppendsLinesAndCreatesTheFile) {
  TempFolder folder;
  const std::string file = folder.path + "Rendimiento.log";
  ASSERT_TRUE(kit::LOGFILE(file, {"uno"}));
  ASSERT_TRUE(kit::LOGFILE(file, {"dos", "tres"}));
  // The expected text is built by LogLine itself, which works only because the clock does not move
  // between the calls.
  EXPECT_EQ(kit_test::ReadFile(file), kit::LogLine({"uno"}) + kit::LogLine({"dos", "tres"}));
}

TEST_F(LogFileTest, AFileThatCannotBeOpenedLosesTheLineQuietly) {
  TempFolder folder;
  // The missing folders are not created, and the false result is how the caller learns that the
  // line was lost.
  EXPECT_FALSE(kit::LOGFILE(folder.path + "no\\such\\folder\\x.log", {"perdida"}));
}

}  // namespace
