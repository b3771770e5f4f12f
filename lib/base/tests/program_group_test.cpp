// The program-group folder: the outside program started hidden (through the kit's process seam,
// whose test double writes or withholds the answer file), the wait for its answer on the tick
// counter, and the hosting flag of qzpg.config.
#include "base/program_group.h"

#include <gtest/gtest.h>

#include "base/testing/base_test.h"
#include "kit/ini_file.h"
#include "kit/processes.h"

namespace base {
namespace {

// Stands for QZPGPathRetriever.exe: records the start and writes the answer (when it has one).
class FakeRetriever final : public kit::ProcessLauncher {
 public:
  int RunAndWait(const std::string& command, int show) override {
    commands.push_back(command);
    shows.push_back(show);
    if (!answer.empty()) {
      EXPECT_TRUE(xb::WriteWholeFile(answer_file, answer));
    }
    return 0;
  }
  bool Start(const std::string&, int, uint32_t) override { return false; }
  intptr_t ShellExecuteFile(HWND, const std::string&, const std::string&, const std::string&,
                            const std::string&, int) override {
    return 0;
  }
  std::string answer_file;
  std::string answer;
  std::vector<std::string> commands;
  std::vector<int> shows;
};

class ProgramGroupTest : public testing::BaseTest {
 protected:
  ProgramGroupTest() : exe_(folder_.Folder()), installed_(retriever_) {
    retriever_.answer_file = exe_ + "qzpgpath.dat";
  }
  void InstallRetriever() { ASSERT_TRUE(xb::WriteWholeFile(exe_ + "QZPGPathRetriever.exe", "MZ")); }
  std::string exe_;
  FakeRetriever retriever_;
  kit::ScopedOverride<kit::ProcessLauncher> installed_;
};

TEST_F(ProgramGroupTest, NoRetrieverNoFolder) {
  EXPECT_EQ(ProgramGroupFolder(exe_, 30), "");
  EXPECT_TRUE(retriever_.commands.empty());
}

TEST_F(ProgramGroupTest, TheAnswersFolderPartInUpperCase) {
  InstallRetriever();
  struct Case {
    const char* answer;
    const char* folder;
  };
  for (const Case c : {Case{"c:\\ProgramData\\Qz\\Grupo\\\r\n", "C:\\PROGRAMDATA\\QZ\\GRUPO\\"},
                       Case{"c:\\qz\\grupo\\qzpg.exe", "C:\\QZ\\GRUPO\\"}, Case{"C:", "C:\\"}}) {
    retriever_.answer = c.answer;
    EXPECT_EQ(ProgramGroupFolder(exe_, 30), c.folder) << c.answer;
    EXPECT_TRUE(xb::EraseFile(retriever_.answer_file));
  }
  ASSERT_FALSE(retriever_.commands.empty());
  EXPECT_EQ(retriever_.commands[0], "\"" + exe_ + "QZPGPathRetriever.exe\"");
  EXPECT_EQ(retriever_.shows[0], SW_HIDE);
}

TEST_F(ProgramGroupTest, WaitsForALateAnswerButNotBeyondTheLimit) {
  InstallRetriever();
  {
    testing::SteppingTicks ticks(1000);
    EXPECT_EQ(ProgramGroupFolder(exe_, 30), "") << "a silent program";
    EXPECT_GE(ticks.Elapsed(), 30000u);
    EXPECT_LE(ticks.Elapsed(), 31000u);
  }
  uint32_t now = 0xFFFFF000u;  // the counter wraps while waiting
  const uint32_t start = now;
  xb::ScopedTickCounter ticks([&] {
    now += 500;
    if (now - start >= 5000 && !xb::FileExists(retriever_.answer_file)) {
      EXPECT_TRUE(xb::WriteWholeFile(retriever_.answer_file, "d:\\tarde\\"));
    }
    return now;
  });
  EXPECT_EQ(ProgramGroupFolder(exe_, 30), "D:\\TARDE\\");
  EXPECT_LT(now - start, 6000u);
}

TEST_F(ProgramGroupTest, HostedWhenTheConfigurationSaysSo) {
  EXPECT_FALSE(HostedBy(""));
  EXPECT_FALSE(HostedBy(exe_)) << "no qzpg.config";
  const kit::TIni config(exe_ + "qzpg.config");
  ASSERT_TRUE(config.Set("Configuration", "Otra", "1"));
  EXPECT_FALSE(HostedBy(exe_)) << "the key is missing";
  ASSERT_TRUE(config.Set("Configuration", "Tessaloon", "2"));
  EXPECT_FALSE(HostedBy(exe_));
  ASSERT_TRUE(config.Set("Configuration", "Tessaloon", "1"));
  EXPECT_TRUE(HostedBy(exe_));

  ForgetHosting();
  EXPECT_FALSE(ISINTHECLOUD()) << "no retriever beside the test program";
  EXPECT_FALSE(ISINTHECLOUD());
  ForgetHosting();
}

// The real outside program's double, started hidden through the kit's own launcher: its answer
// is read back once it has ended, and a program that never answers leaves the folder empty.
class ProgramGroupDoubleTest : public testing::BaseTest {
 protected:
  void InstallDouble() {
    ASSERT_TRUE(CopyFileA((kit::RunningProgramFolder() + "qzpg_path_retriever_double.exe").c_str(),
                          (folder_.Folder() + "QZPGPathRetriever.exe").c_str(), FALSE));
  }
};

TEST_F(ProgramGroupDoubleTest, ReadsTheAnswerOfTheStartedProgram) {
  InstallDouble();
  ASSERT_TRUE(xb::WriteWholeFile(folder_.Folder() + "qzpgpath.src", "c:\\Qz\\Grupo\\qzpg.exe\r\n"));
  EXPECT_EQ(ProgramGroupFolder(folder_.Folder(), 30), "C:\\QZ\\GRUPO\\");
}

TEST_F(ProgramGroupDoubleTest, AProgramThatNeverAnswersGivesNoFolder) {
  InstallDouble();
  testing::SteppingTicks ticks(1000);
  EXPECT_EQ(ProgramGroupFolder(folder_.Folder(), 30), "");
  EXPECT_FALSE(xb::FileExists(folder_.Folder() + "qzpgpath.dat"));
}

}  // namespace
}  // namespace base
