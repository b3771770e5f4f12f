// A disk that fills under the destination while the run writes: the run stops at the write that
// found no room, says so once (the file and the company), writes no marker and starts nothing,
// whether the write was a file copy or a table's records. The disk is the data core's file
// system with no room below one folder.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "migration/company_list.h"
#include "migration/index_data.h"
#include "migration/origin_grading.h"
#include "migration_test.h"
#include "xbase/collation.h"
#include "xbase/file_error.h"
#include "xbase/file_services.h"
#include "xbase/file_system.h"
#include "xbase/work_area.h"
#include "xbase/file_path.h"

namespace migration {
namespace {

// No room for a byte more in the files below a folder opened from now on (only those whose name
// ends with `extension`, when one is given): every write answers `code`, the system's code for
// it (a full disk is told as 112, 39, or on some systems as another code for some writes).
class FullBelow final : public xb::FileSystem {
 public:
  explicit FullBelow(std::string folder, std::string extension = {}, int code = xb::kOsDiskFull)
      : folder_(xb::Upper(folder)), extension_(xb::Upper(extension)), code_(code) {}
  int Open(const std::string& path, const xb::FileOpenOptions& options,
           Descriptor* descriptor) override {
    const int code = xb::FileSystem::Open(path, options, descriptor);
    const std::string upper = xb::Upper(path);
    if (code == xb::kOsOk && upper.starts_with(folder_) && upper.ends_with(extension_)) {
      full_.insert(*descriptor);
    }
    return code;
  }
  int Close(Descriptor descriptor) override {
    full_.erase(descriptor);
    return xb::FileSystem::Close(descriptor);
  }
  int WriteAt(Descriptor descriptor, int64_t offset, const void* data, size_t size) override {
    if (full_.contains(descriptor)) return code_;
    return xb::FileSystem::WriteAt(descriptor, offset, data, size);
  }

 private:
  std::string folder_;
  std::string extension_;
  int code_;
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
    SetCatalogue({.convert = [&](const CompanyFolders& f, const RunFacts&) {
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
  void Fill(const std::string& folder, const std::string& extension = {},
            int code = xb::kOsDiskFull) {
    full_ = std::make_unique<FullBelow>(folder, extension, code);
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

// A copy whose writes fail with another code (wine answers 87 on a full disk) stops the run the
// same way, with the code: its source can still be read, so the copy failed writing.
TEST_F(DiskFullTest, ACopyThatFailsWritingWithAnotherCodeStopsTheRunWithOneBox) {
  const std::vector<std::string> begun =
      Run([&](const CompanyFolders&) { Fill(dest_ + "\\DBF02\\", {}, 87); });
  EXPECT_EQ(begun, (std::vector<std::string>{" 1"}));
  ASSERT_EQ(BoxTexts().size(), 1u) << ::testing::PrintToString(BoxTexts());
  const std::string opening = "No se ha podido escribir " + dest_ + "\\DBF02\\";
  EXPECT_TRUE(BoxTexts()[0].starts_with(opening)) << BoxTexts()[0];
  EXPECT_NE(BoxTexts()[0].find(" (error 87 del sistema).\n\r\n\rLa actualización se ha detenido "
                               "en la empresa 02 y no se ha marcado"),
            std::string::npos)
      << BoxTexts()[0];
}

TEST_F(DiskFullTest, ATableWriteThatFindsNoRoomStopsTheRunWithOneBox) {
  const std::vector<std::string> begun = Run([&](const CompanyFolders& f) {
    Fill(xb::WithTrailingSeparator(f.destination));
    xb::AreaSet& areas = xb::Areas();
    ASSERT_TRUE(areas.Use(xb::PathJoin(f.destination, "Clientes.dbf"), true,
                          {.alias = "Lleno", .shared = false}));
    xb::WorkArea& clientes = areas.Current();
    for (int i = 0; i < 3; ++i) clientes.AppendBlank();
    clientes.Flush();
    ADD_FAILURE() << "the write that found no room went on";
  });
  EXPECT_EQ(begun, (std::vector<std::string>{" 1"}));
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{Stopped(dest_ + "\\DBF01\\Clientes.dbf", "1")}));
}

// An index or a memo file that finds no room while a table is converted stops the run with the
// same box as a table's records, naming the file: whether the index is built, its keys are
// written with new records, or a memo is written.
struct IndexOrMemoWrite {
  std::string what;
  std::string extension;  // the files that find no room
  bool indexed;           // Clientes has records and a tag before the disk fills
  void (*write)(xb::WorkArea& clientes);
};

class IndexOrMemoFullTest : public DiskFullTest,
                            public ::testing::WithParamInterface<IndexOrMemoWrite> {};

TEST_P(IndexOrMemoFullTest, StopsTheRunWithOneBox) {
  const IndexOrMemoWrite& write = GetParam();
  const std::vector<std::string> begun = Run([&](const CompanyFolders& f) {
    xb::AreaSet& areas = xb::Areas();
    const std::string clientes = xb::PathJoin(f.destination, "Clientes.dbf");
    if (write.indexed) {
      ASSERT_TRUE(areas.Use(clientes, true, {.alias = "Lleno", .shared = false}));
      for (int i = 0; i < 300; ++i) areas.Current().AppendBlank();
      ASSERT_TRUE(INDEXDATA("LLENO", "CCODCLI"));
      areas.Current().Close();
    }
    Fill(xb::WithTrailingSeparator(f.destination), write.extension);
    ASSERT_TRUE(areas.Use(clientes, true, {.alias = "Lleno", .shared = false}));
    write.write(areas.Current());
    ADD_FAILURE() << "the write that found no room went on";
  });
  EXPECT_EQ(begun, (std::vector<std::string>{" 1"}));
  ASSERT_EQ(BoxTexts().size(), 1u) << ::testing::PrintToString(BoxTexts());
  EXPECT_EQ(xb::Upper(BoxTexts()[0]),
            xb::Upper(Stopped(dest_ + "\\DBF01\\Clientes" + write.extension, "1")));
}

int MemoField(xb::WorkArea& area) {
  for (int pos = 1; pos <= area.FCount(); ++pos) {
    if (area.FieldType(pos) == 'M') return pos;
  }
  ADD_FAILURE() << "Clientes has a memo field";
  return 0;
}

INSTANTIATE_TEST_SUITE_P(
    Writes, IndexOrMemoFullTest,
    ::testing::Values(IndexOrMemoWrite{"IndexBuilt", ".cdx", false,
                                       [](xb::WorkArea& clientes) {
                                         for (int i = 0; i < 40; ++i) clientes.AppendBlank();
                                         clientes.Flush();
                                         INDEXDATA("LLENO", "CCODCLI");
                                       }},
                      IndexOrMemoWrite{"TagAddedToAnIndex", ".cdx", true,
                                       [](xb::WorkArea&) { INDEXDATA("LLENO2", "CNOMCLI"); }},
                      IndexOrMemoWrite{"KeysOfNewRecords", ".cdx", true,
                                       [](xb::WorkArea& clientes) {
                                         const int code = clientes.FieldPos("CCODCLI");
                                         for (int i = 0; i < 400; ++i) {
                                           clientes.AppendBlank();
                                           clientes.FieldPut(code,
                                                             xb::Value(std::to_string(100000 + i)));
                                         }
                                         clientes.Flush();
                                       }},
                      IndexOrMemoWrite{"Memo", ".fpt", false,
                                       [](xb::WorkArea& clientes) {
                                         clientes.AppendBlank();
                                         clientes.FieldPut(MemoField(clientes),
                                                           xb::Value(std::string(2000, 'n')));
                                         clientes.Flush();
                                       }}),
    [](const ::testing::TestParamInfo<IndexOrMemoWrite>& info) { return info.param.what; });

// A table's write (its records, its index, its memo) that fails with whatever code the system
// gives stops the run with the one box, naming the file: a full disk as such, any other code
// with the code (wine answers some index writes on a full disk with 87), and no runtime error
// window. The codes: invalid parameter, access denied (a full disk's own codes: above).
struct FailedWrite {
  int code;
  IndexOrMemoWrite write;
};

class FailedWriteTest : public DiskFullTest, public ::testing::WithParamInterface<FailedWrite> {};

TEST_P(FailedWriteTest, StopsTheRunWithOneBoxNamingTheFile) {
  const FailedWrite& failed = GetParam();
  const std::vector<std::string> begun = Run([&](const CompanyFolders& f) {
    Fill(xb::WithTrailingSeparator(f.destination), failed.write.extension, failed.code);
    xb::AreaSet& areas = xb::Areas();
    ASSERT_TRUE(areas.Use(xb::PathJoin(f.destination, "Clientes.dbf"), true,
                          {.alias = "Lleno", .shared = false}));
    failed.write.write(areas.Current());
    ADD_FAILURE() << "the write that failed went on";
  });
  EXPECT_EQ(begun, (std::vector<std::string>{" 1"}));
  const std::string file = dest_ + "\\DBF01\\Clientes" + failed.write.extension;
  const std::string expected =
      "No se ha podido escribir " + file + " (error " + std::to_string(failed.code) +
      " del sistema).\n\r\n\rLa actualización se ha detenido en la empresa 1 y no se ha marcado "
      "la instalación como actualizada. Compruebe que el disco de la instalación destino tenga "
      "espacio libre y que ningún otro programa use el fichero, y repita el proceso.";
  ASSERT_EQ(BoxTexts().size(), 1u) << ::testing::PrintToString(BoxTexts());
  EXPECT_EQ(xb::Upper(BoxTexts()[0]), xb::Upper(expected));
  EXPECT_EQ(boxes_.shown()[0].kind, kit::BoxKind::Stop);
}

std::vector<FailedWrite> FailedWrites() {
  const IndexOrMemoWrite writes[] = {{"Records", ".dbf", false,
                                      [](xb::WorkArea& clientes) {
                                        for (int i = 0; i < 3; ++i) clientes.AppendBlank();
                                        clientes.Flush();
                                      }},
                                     {"IndexBuilt", ".cdx", false,
                                      [](xb::WorkArea& clientes) {
                                        for (int i = 0; i < 40; ++i) clientes.AppendBlank();
                                        clientes.Flush();
                                        INDEXDATA("LLENO", "CCODCLI");
                                      }},
                                     {"Memo", ".fpt", false, [](xb::WorkArea& clientes) {
                                        clientes.AppendBlank();
                                        clientes.FieldPut(MemoField(clientes),
                                                          xb::Value(std::string(2000, 'n')));
                                        clientes.Flush();
                                      }}};
  std::vector<FailedWrite> all;
  for (const int code : {87, 5}) {
    for (const IndexOrMemoWrite& write : writes) all.push_back({code, write});
  }
  return all;
}

INSTANTIATE_TEST_SUITE_P(Codes, FailedWriteTest, ::testing::ValuesIn(FailedWrites()),
                         [](const ::testing::TestParamInfo<FailedWrite>& info) {
                           return info.param.write.what + std::to_string(info.param.code);
                         });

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
