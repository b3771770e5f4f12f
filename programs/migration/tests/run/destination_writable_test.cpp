// A destination that cannot take the run's writes is refused before anything in it changes: a
// folder in which no file can be made, a company list held open by another program, a company
// list that is read-only (the data core's file system answering as Windows does), a company list
// whose header counts records its file does not hold. One box says
// what stands in the way; the destination's files (its own company folder and the indexes of its
// DBF folder among them) stay as they were.
#include <gtest/gtest.h>

#include <functional>

#include "migration/company_list.h"
#include "migration/origin_grading.h"
#include "migration_test.h"
#include "xbase/collation.h"
#include "xbase/file_handle.h"
#include "xbase/file_services.h"
#include "xbase/file_system.h"
#include "xbase/work_area.h"

namespace migration {
namespace {

// A company list that opens only for reading (a read-only file, or one the user may not write).
class ReadOnlyList final : public xb::FileSystem {
 public:
  int Open(const std::string& path, const xb::FileOpenOptions& options,
           Descriptor* descriptor) override {
    if (options.access == xb::FileAccess::kReadWrite &&
        xb::Upper(path).ends_with("\\EMPRESA.DBF")) {
      return xb::kOsAccessDenied;
    }
    return xb::FileSystem::Open(path, options, descriptor);
  }
};

class DestinationWritableTest : public testing::InstallationTest {
 protected:
  ~DestinationWritableTest() override { xb::InstallFileSystem(nullptr); }
  ReadOnlyList read_only;
};

using DestinationWritableAtRootTest = testing::MigrationTest;

TEST_F(DestinationWritableTest, RefusedWithOneBoxAndNothingChanged) {
  Install("ORG-L7");
  const std::string dbf = dest_ + "\\DBF\\";
  const std::string list = dbf + "Empresa.dbf";
  xb::FileHandle held;
  const std::string list_bytes = ReadFile(list);
  const auto count = [&] {
    int n = 0;
    for (int i = 3; i >= 0; --i) n = n * 256 + static_cast<uint8_t>(list_bytes[4 + i]);
    return n;
  }();
  std::string damaged = list_bytes;
  damaged[4] = static_cast<char>(count + 40);  // the lists here hold a handful of companies
  ASSERT_TRUE(xb::MakeFolders(dest_ + "\\BCO"));
  struct Case {
    const char* name;
    std::function<void()> arrange, undo;
    std::string box;
  };
  const Case cases[] = {
      {"DBF folder not writable", [&] { services_.unwritable = dbf; },
       [&] { services_.unwritable.clear(); },
       "Imposible actualizar. No se puede escribir en la carpeta " + dbf +
           " de la instalación destino.\n\rCompruebe que no sea de sólo lectura y que tenga "
           "permiso para modificarla.\n\rProceso cancelado"},
      {"root not writable", [&] { services_.unwritable = dest_ + "\\"; },
       [&] { services_.unwritable.clear(); },
       "Imposible actualizar. No se puede escribir en la carpeta " + dest_ +
           "\\ de la instalación destino.\n\rCompruebe que no sea de sólo lectura y que tenga "
           "permiso para modificarla.\n\rProceso cancelado"},
      {"company list held by another program",
       [&] { ASSERT_TRUE(held.Open(list, {.share = xb::FileShare::kDenyNone})); },
       [&] { ASSERT_TRUE(held.Close()); },
       "Imposible actualizar. La lista de empresas " + list +
           " está abierta en otro programa.\n\rCierre los programas de la instalación destino y "
           "repita el proceso.\n\rProceso cancelado"},
      {"company list read-only", [&] { xb::InstallFileSystem(&read_only); },
       [&] { xb::InstallFileSystem(nullptr); },
       "Imposible actualizar. No se puede escribir en la lista de empresas " + list +
           ".\n\rCompruebe que no sea de sólo lectura y que tenga permiso para "
           "modificarla.\n\rProceso cancelado"},
      {"BCO folder not writable", [&] { services_.unwritable = dest_ + "\\BCO\\"; },
       [&] { services_.unwritable.clear(); },
       "Imposible actualizar. No se puede escribir en la carpeta " + dest_ +
           "\\BCO\\ de la instalación destino.\n\rCompruebe que no sea de sólo lectura y que "
           "tenga permiso para modificarla.\n\rProceso cancelado"},
      {"company list damaged", [&] { WriteFile(list, damaged); },
       [&] { WriteFile(list, list_bytes); },
       "Imposible actualizar. La lista de empresas " + list +
           " está dañada: tiene menos registros (" + std::to_string(count) +
           ") de los que indica su cabecera (" + std::to_string(count + 40) +
           ").\n\rProceso cancelado"},
  };
  const auto before = Fingerprint(dest_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t shown = boxes_.shown().size();
    c.arrange();
    EXPECT_FALSE(LCHECKVER());
    c.undo();
    xb::Areas().CloseAll();
    ASSERT_EQ(boxes_.shown().size(), shown + 1);
    EXPECT_EQ(boxes_.shown().back().kind, kit::BoxKind::Stop);
    EXPECT_EQ(boxes_.shown().back().text, c.box);
  }
  // None of the refused runs changed a file.
  EXPECT_EQ(Fingerprint(dest_), before);
  // With nothing in the way the same destination is prepared.
  const size_t shown = boxes_.shown().size();
  EXPECT_TRUE(LCHECKVER());
  EXPECT_EQ(boxes_.shown().size(), shown);
}

// A destination at a drive root names its root with the one separator after the drive, as the
// user knows it ("Q:\"), and asks the services about that same folder.
TEST_F(DestinationWritableAtRootTest, TheRootIsNamedWithOneSeparator) {
  State().destination_root = "Q:\\";
  services_.unwritable = "Q:\\";
  EXPECT_FALSE(DestinationWritable());
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown().back().text,
            "Imposible actualizar. No se puede escribir en la carpeta Q:\\ de la instalación "
            "destino.\n\rCompruebe que no sea de sólo lectura y que tenga permiso para "
            "modificarla.\n\rProceso cancelado");
}

}  // namespace
}  // namespace migration
