// Starting programs and waiting for them (WAITRUN), and the process-start seam.
#include <gtest/gtest.h>

#include "kit/processes.h"
#include "kit/testing/recording_launcher.h"
#include "kit_test_support.h"

namespace {

using kit_test::ExeFolder;
using kit_test::TempFolder;

std::string Helper() { return ExeFolder() + "kit_exit_code_helper.exe"; }

// Keeps a path or argument with blanks in one piece on the command line; a quote inside the text
// is not escaped.
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

TEST(Waitrun, StartsTheProgramWaitsAndAnswersItsExitCode) {
  for (const int code : {0, 3, 255}) {
    EXPECT_EQ(kit::WAITRUN(Quoted(Helper()) + " " + std::to_string(code), SW_HIDE), code);
  }
}

TEST(Waitrun, TakesAQuotedPathWithBlanksAndPassesTheArguments) {
  TempFolder folder;
  const std::string spaced = folder.path + "con blancos.exe";
  ASSERT_TRUE(CopyFileA(Helper().c_str(), spaced.c_str(), FALSE));
  const std::string out = folder.path + "args.txt";
  const int code =
      kit::WAITRUN(Quoted(spaced) + " 9 " + Quoted(out) + " uno " + Quoted("dos tres"), SW_HIDE);
  EXPECT_EQ(code, 9);
  // The arguments after the output file arrive one per line, so "dos tres" on a single line shows
  // that the quoted text stayed one argument.
  EXPECT_EQ(kit_test::ReadFile(out), "uno\ndos tres\n")
      << "the program ran to its end before WAITRUN answered";
  DeleteFileA(spaced.c_str());
}

TEST(Waitrun, AnswersMinusOneWhenTheProgramCannotStart) {
  // The answer is -1 rather than 0, so a program that can't start isn't mistaken for one that
  // ended well.
  EXPECT_EQ(kit::WAITRUN(Quoted(ExeFolder() + "no_such_program.exe"), SW_HIDE), -1);
}

TEST(ProcessSeam, WaitrunAndShellExecuteGoThroughTheInstalledLauncher) {
  kit::testing::RecordingLauncher launcher;
  launcher.exitCode = 4;
  // Both calls now reach the recorder, so no program starts, and the exit code 4 set above is what
  // WAITRUN answers. Declared after launcher, the override is destroyed before it.
  kit::ScopedOverride<kit::ProcessLauncher> use(launcher);
  EXPECT_EQ(kit::WAITRUN("Tamblor.exe C:\\Wendric\\EXE /V"), 4);
  EXPECT_EQ(kit::SHELLEXECUTE(nullptr, "open", "http://example.invalid/"), 42);
  ASSERT_EQ(launcher.runs().size(), 1u);
  EXPECT_EQ(launcher.runs()[0].command, "Tamblor.exe C:\\Wendric\\EXE /V");
  EXPECT_EQ(launcher.runs()[0].show, SW_SHOWNORMAL) << "the default show mode";
  EXPECT_TRUE(launcher.runs()[0].waited);
  ASSERT_EQ(launcher.shell().size(), 1u);
  EXPECT_EQ(launcher.shell()[0].operation, "open");
  EXPECT_EQ(launcher.shell()[0].file, "http://example.invalid/");
}

TEST(ProcessSeam, StartDoesNotWait) {
  const std::string command = Quoted(Helper()) + " 0";
  // Start tells only whether the program could be started; its exit code isn't available here,
  // unlike with Launch below.
  EXPECT_TRUE(kit::ProcessLauncher::Production().Start(command, SW_HIDE, 0));
  EXPECT_FALSE(
      kit::ProcessLauncher::Production().Start(Quoted(ExeFolder() + "missing.exe"), SW_HIDE, 0));
}

TEST(ProcessSeam, LaunchHandsBackTheProcessToWatchItsEnd) {
  kit::StartedProcess process =
      kit::ProcessLauncher::Production().Launch(Quoted(Helper()) + " 7", SW_HIDE, 0);
  ASSERT_TRUE(process.Started());
  EXPECT_NE(process.Handle(), nullptr);
  EXPECT_NE(process.Id(), 0u);
  EXPECT_EQ(process.WaitForExitCode(), 7);
  // WaitForExitCode must come first: until the helper has ended, Running could still be true.
  EXPECT_FALSE(process.Running()) << "ended";
  // Moved, the process has one owner.
  kit::StartedProcess moved = std::move(process);
  // Started is about holding a process, not about its running: it stays true for the ended one and
  // turns false in the source of the move.
  EXPECT_TRUE(moved.Started());
  EXPECT_FALSE(process.Started());

  const kit::StartedProcess missing =
      kit::ProcessLauncher::Production().Launch(Quoted(ExeFolder() + "missing.exe"), SW_HIDE, 0);
  EXPECT_FALSE(missing.Started());
  EXPECT_FALSE(missing.Running());
  EXPECT_EQ(missing.Id(), 0u);
  // With no process to wait for, the call answers -1, as WAITRUN does for a program that can't
  // start.
  EXPECT_EQ(missing.WaitForExitCode(), -1);
}

}  // namespace
