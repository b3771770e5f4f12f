/*
 * Checks that settings are read by key from the "Ajustes" section of an ini file, and that a
 * missing key or file gives an empty text. The chosen file outlives a test, so the fixture returns
 * to the default afterwards.
 */
#include "base/program_settings.h"

#include <gtest/gtest.h>

#include "base/testing/base_test.h"
#include "kit/ini_file.h"

namespace {

class ProgramSettingsTest : public base::testing::BaseTest {
 protected:
  ~ProgramSettingsTest() override { base::UseProgramSettingsFile(std::nullopt); }
};

TEST_F(ProgramSettingsTest, ReadsTheNamedFileAndAnswersEmptyForWhatIsMissing) {
  const std::string file = folder_ / "Actualiza.ini";
  ASSERT_TRUE(kit::TIni(file).Set("Ajustes", "ServidorFtp", "ftp.example.test"));
  ASSERT_TRUE(kit::TIni(file).Set("Otra", "Clave", "no"));
  base::UseProgramSettingsFile(file);
  EXPECT_EQ(base::ProgramSetting("ServidorFtp"), "ftp.example.test");
  EXPECT_EQ(base::ProgramSetting("Clave"), "");  // other sections are not read

  base::UseProgramSettingsFile(folder_ / "Missing.ini");
  EXPECT_EQ(base::ProgramSetting("ServidorFtp"), "");
}

TEST_F(ProgramSettingsTest, TheDefaultFileLiesBesideTheProgram) {
  const std::string file = base::ProgramSettingsFile();
  // Guards the subtraction below: 14 is the length of "\Actualiza.ini".
  ASSERT_GE(file.size(), 14u);
  EXPECT_EQ(file.substr(file.size() - 14), "\\Actualiza.ini");
}

}  // namespace
