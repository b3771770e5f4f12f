// The report brelko-demo prints of a destination: a table it cannot read (a killed copy leaves a
// table without its memo file) is named with the reason, and the report goes on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/testing/scratch_folder.h"
#include "install_builder/builder.h"
#include "support/installation_facts.h"
#include "xbase/file_services.h"

namespace end_to_end {
namespace {

TEST(MigrationReport, NamesATableWithoutItsMemoFileAndGoesOn) {
  base::testing::ScratchFolder folder;
  const std::string root = folder.path() + "\\DEST";
  install_builder::Build(install_builder::NamedInstallation("DEST"), root);
  std::vector<xb::DirEntry> memos;
  ASSERT_TRUE(xb::ListDirectory(root + "\\DBF01\\*.fpt", &memos).ok());
  ASSERT_GE(memos.size(), 2u) << "the company folder has tables with memos";
  // The first table of the folder that has memos, and the company list's own memo file.
  const std::string stem = memos.front().name.substr(0, memos.front().name.size() - 4);
  ASSERT_TRUE(xb::EraseFile(root + "\\DBF01\\" + memos.front().name).ok());
  ASSERT_TRUE(xb::EraseFile(root + "\\DBF\\Empresa.fpt").ok() ||
              !xb::FileExists(root + "\\DBF\\Empresa.fpt"));

  std::string report;
  ASSERT_NO_THROW(report = MigrationReport(root));
  SCOPED_TRACE(report);
  EXPECT_NE(report.find(stem + ".dbf: no se ha podido leer ("), std::string::npos);
  EXPECT_NE(report.find("DBF01:\n"), std::string::npos);
  EXPECT_NE(report.find("Marca: no"), std::string::npos) << "the report went on to its end";
}

}  // namespace
}  // namespace end_to_end
