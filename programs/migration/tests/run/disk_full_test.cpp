// A disk that fills under the destination while the run writes: the run stops at the write that
// found no room, says so once (the file and the company), writes no marker and starts nothing,
// whether the write was a file copy or a table's records. The disk is the data core's file
// system with no room below one folder.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

#include "migration/company_list.h"
#include "migration/origin_grading.h"
#include "migration_test.h"
#include "xbase/collation.h"
#include "xbase/file_error.h"
#include "xbase/file_services.h"
#include "xbase/file_system.h"
#include "xbase/work_area.h"

namespace migration {
namespace {

// No room for a byte more in the files below a folder opened from now on.
class FullBelow final : public xb::FileSystem {
 public:
  explicit FullBelow(std::string folder) : folder_(xb::Upper(folder)) {}
  int Open(const std::string& path, const xb::FileOpenOptions& options,
           Descriptor* descriptor) override {
    const int code = xb::FileSystem::Open(path, options, descriptor);
    if (code == xb::kOsOk && xb::Upper(path).starts_with(folder_)) full_.insert(*descriptor);
    return code;
  }
  int Close(Descriptor descriptor) override {
    full_.erase(descriptor);
    return xb::FileSystem::Close(descriptor);
  }
  int WriteAt(Descriptor descriptor, int64_t offset, const void* data, size_t size) override {
    if (full_.contains(descriptor)) return xb::kOsDiskFull;
    return xb::FileSystem::WriteAt(descriptor, offset, data, size);
  }

 private:
  std::string folder_;
  std::set<Descriptor> full_;
};

class DiskFullTest : public testing::InstallationTest {
 protected:
  ~DiskFullTest() override {
    xb::InstallFileSystem(nullptr);
    SetCatalogue({});
  }
  // Runs on ORG-2005B (companies " 1" and "02"), the disk filling as `fill` says; the codes of the
  // companies the catalogue began.
  std::vector<std::string> Run(const std::function<void(const CompanyFolders&)>& fill) {
    Install("ORG-2005B");
    std::vector<std::string> begun;
    SetCatalogue({.convert = [&](const CompanyFolders& f) {
      begun.push_back(f.code);
      fill(f);
    }});
    EXPECT_TRUE(LCHECKVER());
    START(view_, false);
    EXPECT_EQ(view_.closed, 1);
    EXPECT_FALSE(xb::FileExists(dest_ + "\\EXE\\Correcto.txt"));
    EXPECT_TRUE(services_.started.empty()) << "Tamblor is not started";
    return begun;
  }
  std::string Stopped(const std::string& file, const std::string& company) const {
    return "El disco de la instalación destino está lleno: no se ha podido escribir " + file +
           ".\n\r\n\rLa actualización se ha detenido en la empresa " + company +
           " y no se ha marcado la instalación como actualizada. Libere espacio en el disco y "
           "repita el proceso.";
  }
  // Makes the files below the folder opened from now on find no room.
  void Fill(const std::string& folder) {
    full_ = std::make_unique<FullBelow>(folder);
    xb::InstallFileSystem(full_.get());
  }
  std::unique_ptr<FullBelow> full_;  // outlives the destructor's uninstall
};

TEST_F(DiskFullTest, ACopyThatFindsNoRoomStopsTheRunWithOneBox) {
  // Once the first company is converted, the second one's folder has no room.
  const std::vector<std::string> begun =
      Run([&](const CompanyFolders&) { Fill(dest_ + "\\DBF02\\"); });
  EXPECT_EQ(begun, (std::vector<std::string>{" 1"}));
  ASSERT_EQ(boxes_.shown().size(), 1u) << ::testing::PrintToString(BoxTexts());
  const std::string box = boxes_.shown()[0].text;
  EXPECT_EQ(boxes_.shown()[0].kind, kit::BoxKind::Stop);
  const std::string opening =
      "El disco de la instalación destino está lleno: no se ha podido escribir " + dest_ +
      "\\DBF02\\";
  EXPECT_TRUE(box.starts_with(opening)) << box;
  // The file named is the template whose copy found no room.
  const size_t name_end = box.find(".\n\r\n\r");
  ASSERT_NE(name_end, std::string::npos) << box;
  const std::string name = box.substr(opening.size(), name_end - opening.size());
  EXPECT_TRUE(xb::FileExists(dest_ + "\\DBF\\" + name)) << name;
  EXPECT_EQ(box, Stopped(dest_ + "\\DBF02\\" + name, "02"));
}

TEST_F(DiskFullTest, ATableWriteThatFindsNoRoomStopsTheRunWithOneBox) {
  const std::vector<std::string> begun = Run([&](const CompanyFolders& f) {
    Fill(f.destination);
    xb::AreaSet& areas = xb::Areas();
    ASSERT_TRUE(
        areas.Use(f.destination + "Clientes.dbf", true, {.alias = "Lleno", .shared = false}));
    xb::WorkArea& clientes = areas.Current();
    for (int i = 0; i < 3; ++i) clientes.AppendBlank();
    clientes.Flush();
    ADD_FAILURE() << "the write that found no room went on";
  });
  EXPECT_EQ(begun, (std::vector<std::string>{" 1"}));
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{Stopped(dest_ + "\\DBF01\\Clientes.dbf", "1")}));
}

// The bank files are copied before the run's dialog: a disk that fills there stops the run before
// the company list or the company folders are touched.
TEST_F(DiskFullTest, ABankFileCopyThatFindsNoRoomStopsTheRunBeforeTheListChanges) {
  Install("ORG-2005B");
  ASSERT_TRUE(xb::FileExists(origin_ + "\\BCO\\REMESA01.TXT"));
  const auto dbf_before = Fingerprint(dest_ + "\\DBF");
  Fill(dest_ + "\\BCO\\");
  EXPECT_FALSE(LCHECKVER());
  xb::InstallFileSystem(nullptr);
  EXPECT_EQ(BoxTexts(),
            (std::vector<std::string>{
                "El disco de la instalación destino está lleno: no se ha podido escribir " + dest_ +
                "\\BCO\\REMESA01.TXT.\n\r\n\rLa actualización se ha detenido y no se ha marcado la "
                "instalación como actualizada. Libere espacio en el disco y repita el proceso."}));
  EXPECT_EQ(Fingerprint(dest_ + "\\DBF"), dbf_before)
      << "the company list and indexes are as they were";
  EXPECT_FALSE(xb::FileExists(dest_ + "\\EXE\\Correcto.txt"));
  EXPECT_TRUE(services_.started.empty());
}

}  // namespace
}  // namespace migration
