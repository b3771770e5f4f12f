// An origin whose tables the run reads before its company loop cannot be read whole (a level-9
// origin without its version table or with a damaged one, a company list that is damaged, missing
// or held by another program): the run is refused with one box before anything in the destination
// changes, and the origin stays as it was.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "migration/origin_grading.h"
#include "migration_test.h"
#include "xbase/collation.h"
#include "xbase/dbf_table.h"
#include "xbase/file_services.h"
#include "xbase/work_area.h"

namespace migration {
namespace {

class OriginReadableTest : public testing::InstallationTest {};

// The header's record count of a table's bytes raised by `more`; the count before.
int CountMore(std::string& bytes, int more) {
  int count = 0;
  for (int i = 3; i >= 0; --i) count = count * 256 + static_cast<uint8_t>(bytes[4 + i]);
  for (int i = 0; i < 4; ++i) bytes[4 + i] = static_cast<char>(((count + more) >> (8 * i)) & 0xFF);
  return count;
}

// Blanks VERSION of the version table's first record.
void BlankVersion(const std::string& file) {
  auto table = xb::DbfTable::Open(file, {.shared = false});
  ASSERT_TRUE(table);
  std::vector<uint8_t> record(table->RecordLength());
  ASSERT_TRUE(table->ReadRecord(1, record));
  for (size_t i = 0; i < table->FieldCount(); ++i) {
    if (table->Field(i).name == "VERSION") {
      ASSERT_TRUE(table->PutValue(record, i, xb::Value("")));
    }
  }
  ASSERT_TRUE(table->WriteRecord(1, record));
  ASSERT_TRUE(table->Close());
}

// Writes the company list anew with its code field one character wider (as a list whose field
// was widened) and the last company's code "100": cut to two characters it would name company 10.
void WidenCodes(const std::string& list) {
  std::vector<xb::DbfFieldSpec> specs;
  std::vector<std::vector<xb::Value>> rows;
  {
    auto table = xb::DbfTable::Open(list, {.shared = false, .read_only = true});
    ASSERT_TRUE(table);
    for (size_t i = 0; i < table->FieldCount(); ++i) {
      const xb::DbfField& field = table->Field(i);
      specs.push_back({field.name, field.type,
                       static_cast<int>(field.length) + (field.name == "CODEMP" ? 1 : 0),
                       field.decimals});
    }
    std::vector<uint8_t> record(table->RecordLength());
    for (uint32_t recno = 1; recno <= table->RecordCount(); ++recno) {
      ASSERT_TRUE(table->ReadRecord(recno, record));
      rows.emplace_back();
      for (size_t i = 0; i < table->FieldCount(); ++i) {
        rows.back().push_back(table->GetValue(record, i));
      }
    }
    ASSERT_TRUE(table->Close());
  }
  ASSERT_FALSE(rows.empty());
  const auto code = std::find_if(specs.begin(), specs.end(), [](const xb::DbfFieldSpec& spec) {
    return spec.name == "CODEMP";
  });
  ASSERT_NE(code, specs.end());
  rows.back()[static_cast<size_t>(code - specs.begin())] = xb::Value("100");
  ASSERT_TRUE(xb::DbfTable::Create(list, specs));
  auto table = xb::DbfTable::Open(list, {.shared = false});
  ASSERT_TRUE(table);
  std::vector<uint8_t> record(table->RecordLength());
  for (const std::vector<xb::Value>& row : rows) {
    table->BlankRecord(record);
    for (size_t i = 0; i < row.size(); ++i) ASSERT_TRUE(table->PutValue(record, i, row[i]));
    ASSERT_NE(table->AppendRecord(record), 0u);
  }
  ASSERT_TRUE(table->Close());
}

const char* const kVersionUnreadable =
    "Imposible actualizar. No se puede leer la versión de la instalación origen: ";

TEST_F(OriginReadableTest, RefusedWithOneBoxBeforeTheDestinationChanges) {
  Install("ORG-2005");
  const std::string dbf = origin_ + "\\DBF\\";
  const std::string version = origin_ + FirstVersionTable(origin_);
  const std::string list = dbf + "Empresa.dbf";
  ASSERT_NE(version, origin_);
  // The version table changed under its name as stored (the run spells it its own way).
  std::string stored;
  for (const auto& [file, bytes] : origin_before_) {
    if (xb::Upper(origin_ + "\\" + file) == xb::Upper(version)) stored = origin_ + "\\" + file;
  }
  ASSERT_FALSE(stored.empty());
  const std::string version_bytes = ReadFile(stored), list_bytes = ReadFile(list);
  // The list's files as installed, under their stored names (its memo file and index too, which
  // a list written anew replaces).
  std::map<std::string, std::string> list_files;
  for (const auto& [file, bytes] : origin_before_) {
    if (xb::Upper(file).starts_with("DBF\\EMPRESA.")) list_files[origin_ + "\\" + file] = bytes;
  }
  ASSERT_EQ(list_files.size(), 3u);
  const auto more_records = [](const std::string& file, int* count) {
    std::string bytes = ReadFile(file);
    *count = CountMore(bytes, 40);
    WriteFile(file, bytes);
  };
  int counted = 0;
  HANDLE held = INVALID_HANDLE_VALUE;
  struct Case {
    const char* name;
    std::function<void()> arrange, undo;
    std::function<std::string()> box;
  };
  const Case cases[] = {
      {"no version table", [&] { ASSERT_TRUE(xb::RenameFile(stored, stored + ".lost")); },
       [&] { ASSERT_TRUE(xb::RenameFile(stored + ".lost", stored)); },
       [&] {
         return kVersionUnreadable + std::string("no se encuentra su tabla de versión en ") + dbf +
                ".\n\rProceso cancelado";
       }},
      {"version table damaged", [&] { more_records(stored, &counted); },
       [&] { WriteFile(stored, version_bytes); },
       [&] {
         return kVersionUnreadable + std::string("su tabla de versión ") + version +
                " está dañada: tiene menos registros (" + std::to_string(counted) +
                ") de los que indica su cabecera (" + std::to_string(counted + 40) +
                ").\n\rProceso cancelado";
       }},
      {"version table without a version", [&] { BlankVersion(stored); },
       [&] { WriteFile(stored, version_bytes); },
       [&] {
         return kVersionUnreadable + std::string("su tabla de versión ") + version +
                " no indica ninguna versión.\n\rProceso cancelado";
       }},
      {"company list damaged", [&] { more_records(list, &counted); },
       [&] { WriteFile(list, list_bytes); },
       [&] {
         return "Imposible actualizar. La lista de empresas " + list +
                " de la instalación origen está dañada: tiene menos registros (" +
                std::to_string(counted) + ") de los que indica su cabecera (" +
                std::to_string(counted + 40) + ").\n\rProceso cancelado";
       }},
      {"company code longer than two characters", [&] { WidenCodes(list); },
       [&] {
         for (const auto& [file, bytes] : list_files) {
           (void)xb::EraseFile(file);
           WriteFile(file, bytes);
         }
       },
       [&] {
         return "Imposible actualizar. La lista de empresas " + list +
                " de la instalación origen está dañada: el código de empresa \"100\" tiene más "
                "de dos caracteres.\n\rProceso cancelado";
       }},
      {"company list missing", [&] { ASSERT_TRUE(xb::RenameFile(list, list + ".lost")); },
       [&] { ASSERT_TRUE(xb::RenameFile(list + ".lost", list)); },
       [&] {
         return "Imposible actualizar. La lista de empresas " + list +
                " de la instalación origen no se encuentra.\n\rProceso cancelado";
       }},
      {"company list held by another program",
       [&] {
         held = CreateFileA(list.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
         ASSERT_NE(held, INVALID_HANDLE_VALUE);
       },
       [&] { CloseHandle(held); },
       [&] {
         return "Imposible actualizar. La lista de empresas " + list +
                " de la instalación origen está abierta en otro programa.\n\rCierre los programas "
                "de la instalación origen y repita el proceso.\n\rProceso cancelado";
       }},
  };
  const auto destination_before = Fingerprint(dest_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t shown = boxes_.shown().size();
    c.arrange();
    EXPECT_FALSE(LCHECKVER());
    xb::Areas().CloseAll();
    c.undo();
    ASSERT_EQ(boxes_.shown().size(), shown + 1) << ::testing::PrintToString(BoxTexts());
    EXPECT_EQ(boxes_.shown().back().kind, kit::BoxKind::Stop);
    EXPECT_EQ(boxes_.shown().back().text, c.box());
    EXPECT_TRUE(SkippedSteps().empty());
  }
  EXPECT_TRUE(Fingerprint(dest_) == destination_before) << "a refused run changed the destination";
  EXPECT_TRUE(Fingerprint(origin_) == origin_before_) << "the origin was changed";
  // The same origin whole is taken.
  const size_t shown = boxes_.shown().size();
  EXPECT_TRUE(LCHECKVER());
  EXPECT_EQ(boxes_.shown().size(), shown);
}

// Level 7 and the previous generation have no version table and no company list of their own:
// nothing of them is asked.
TEST_F(OriginReadableTest, AnOriginOfLevelSevenNeedsNoVersionTable) {
  Install("ORG-L7");
  ASSERT_EQ(FirstVersionTable(origin_).empty(), false);
  ASSERT_TRUE(xb::EraseFile(origin_ + FirstVersionTable(origin_)));
  EXPECT_TRUE(LCHECKVER());
  EXPECT_EQ(State().origin_level, 7);
  EXPECT_TRUE(boxes_.shown().empty()) << ::testing::PrintToString(BoxTexts());
}

}  // namespace
}  // namespace migration
