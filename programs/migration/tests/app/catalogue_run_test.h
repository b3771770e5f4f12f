// The fixture of whole Brelko runs with the program's own conversion catalogue: the installations
// placed by the run tests' fixture, then a run that must complete with its marker and skip nothing.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "brelko/brelko_main.h"
#include "brelko/conversion_catalogue.h"
#include "kit/testing/watchdog.h"
#include "migration/progress.h"
#include "migration_test.h"
#include "services/program_start.h"
#include "xbase/file_services.h"
#include "xbase/work_area.h"

namespace brelko::testing {

class CatalogueRunTest : public migration::testing::InstallationTest {
 protected:
  static void SetUpTestSuite() {
    TableSettings();
    services::InstallLibraryLinks();
  }
  ~CatalogueRunTest() override { migration::SetCatalogue({}); }

  // Brelko over the installations in place (Install), to its end.
  void RunToTheEnd() {
    InstallConversionCatalogue();
    kit::testing::Watchdog watchdog(std::chrono::seconds(120));
    RunBrelko({origin_ + "\\EXE", dest_ + "\\EXE"}, {.start_up = false});
    EXPECT_FALSE(watchdog.Fired());
    xb::Areas().CloseAll();
  }

  // Brelko over the installations in place (Install), with no box but the closing one.
  void RunCatalogue() {
    RunToTheEnd();
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Actualización Completada"}));
    for (const migration::SkippedStep& skipped : migration::SkippedSteps()) {
      ADD_FAILURE() << "skipped: " << skipped.step << ": " << skipped.reason;
    }
    EXPECT_TRUE(xb::FileExists(dest_ + "\\EXE\\Correcto.txt"));
  }
};

}  // namespace brelko::testing
