// The fixture of the run's tests: the base's fixture (recorded boxes, scratch folder), the
// migration state reset, a progress sink and run services that record, ticks that step so that
// retries end at once, and helpers that lay out installations and fingerprint folder trees.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/testing/base_test.h"
#include "base/testing/stepping_ticks.h"
#include "kit/seam.h"
#include "migration/company_loop.h"
#include "migration/migration_state.h"
#include "migration/progress.h"
#include "migration/run.h"
#include "migration/run_services.h"

namespace migration::testing {

// Records what the meters were told.
class RecordingSink final : public ProgressSink {
 public:
  struct Meter {
    double position = 0;
    double total = 0;
    std::string text;
  };
  void Pump() override { ++pumps; }
  void StepTables() override { ++tables.position; }
  void SetTables(double position, double total, const std::string& text) override {
    tables.position = position;
    tables.total = total;
    if (!text.empty()) tables.text = text;
    table_texts.push_back(tables.text);
  }
  void SetCompanies(double position, double total, const std::string& text) override {
    companies = {position, total, text};
    company_positions.push_back(position);
  }
  int pumps = 0;
  Meter tables, companies;
  std::vector<std::string> table_texts;
  std::vector<double> company_positions;
};

// Production services that record the programs started (and start none), can be told to fail
// copies and erasures of files whose name holds a text, and never end the process: an end asked
// for is recorded and `on_end` runs in its place.
class RecordingServices final : public RunServices {
 public:
  bool Copy(const std::string& from, const std::string& to) override {
    if (!fail_copies_of.empty() && from.find(fail_copies_of) != std::string::npos) return false;
    return RunServices::Copy(from, to);
  }
  bool CopyTable(const std::string& from, const std::string& to) override {
    if (!fail_copies_of.empty() && from.find(fail_copies_of) != std::string::npos) return false;
    return RunServices::CopyTable(from, to);
  }
  bool EraseFile(const std::string& file) override {
    if (!fail_erasures_of.empty() && file.find(fail_erasures_of) != std::string::npos) return false;
    return RunServices::EraseFile(file);
  }
  int RunAndWait(const std::string& command) override {
    started.push_back(command);
    return 0;
  }
  bool CanWriteIn(const std::string& folder) override {
    return folder != unwritable && RunServices::CanWriteIn(folder);
  }
  void EndProcess(unsigned exit_code) override {
    ended.push_back(exit_code);
    if (on_end) on_end();
  }
  std::string fail_copies_of;
  std::string fail_erasures_of;
  std::string unwritable;  // a folder in which no file can be made
  std::vector<std::string> started;
  std::vector<unsigned> ended;
  std::function<void()> on_end;
};

// The dialog as the run sees it.
class RecordingView final : public RunView {
 public:
  void Disable() override { ++disabled; }
  void Refresh() override { ++refreshed; }
  void Close() override { ++closed; }
  int disabled = 0, refreshed = 0, closed = 0;
};

class MigrationTest : public base::testing::BaseTest {
 protected:
  MigrationTest();
  ~MigrationTest() override;

  // Writes a file (folders made as needed).
  static void WriteFile(const std::string& path, const std::string& contents = "x");
  static std::string ReadFile(const std::string& path);
  // Every file below the folder with its bytes, by path relative to it.
  static std::map<std::string, std::string> Fingerprint(const std::string& folder);
  // A named installation of the installation builder, built once per test program into the
  // temporary folder: its root.
  static const std::string& Built(const std::string& name);
  // Copies a folder tree.
  static void CopyTree(const std::string& from, const std::string& to);
  // The texts of the boxes shown so far.
  std::vector<std::string> BoxTexts() const;

  RecordingSink sink_;
  RecordingServices services_;
  RecordingView view_;

 private:
  base::testing::SteppingTicks ticks_{100};
  std::string previous_collation_;
  kit::ScopedOverride<RunServices> services_override_{services_};
};

// Two built installations in place for a whole run: the destination "DEST" and an origin,
// copied into the scratch folder; the program folder (the current one) is the destination's EXE;
// the settings file names the FTP server "ftp.wendric.test" and the password "K3y#Emp0%1".
class InstallationTest : public MigrationTest {
 protected:
  InstallationTest();
  ~InstallationTest() override;
  // Places DEST and the named origin ("": none) and sets the run's roots.
  void Install(const std::string& origin_name);

  std::string dest_, origin_;
  std::map<std::string, std::string> origin_before_;  // the origin's files as installed

 private:
  std::string previous_folder_;
};

}  // namespace migration::testing
