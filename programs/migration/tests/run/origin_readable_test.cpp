// An origin whose tables the run reads before its company loop cannot be read whole (a level-9
// origin without its version table or with a damaged one, a company list that is damaged, missing
// or held by another program): the run is refused with one box before anything in the destination
// changes, and the origin stays as it was.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "migration/origin_grading.h"
#include "migration_test.h"
#include "xbase/area_guard.h"
#include "xbase/collation.h"
#include "xbase/date_functions.h"
#include "xbase/dbf_table.h"
#include "xbase/file_path.h"
#include "xbase/file_services.h"
#include "xbase/work_area.h"

namespace migration {
namespace {

class OriginReadableTest : public testing::InstallationTest {};

// The field `name` of every record of a table's bytes holds `held` (padded on the left to its
// width), and with `type` the field's descriptor says that type; the first live record's number.
int HoldInEveryRecord(std::string& bytes, const std::string& name, const std::string& held,
                      char type = 0);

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
      {"company code blank",
       [&] {
         std::string bytes = list_bytes;
         counted = HoldInEveryRecord(bytes, "CODEMP", "");
         WriteFile(list, bytes);
       },
       [&] { WriteFile(list, list_bytes); },
       [&] {
         return "Imposible actualizar. La lista de empresas " + list +
                " de la instalación origen está dañada: la empresa del registro " +
                std::to_string(counted) + " tiene el código en blanco.\n\rProceso cancelado";
       }},
      {"company list with two fields of one name",
       [&] {
         // The second field takes the first's name.
         std::string bytes = list_bytes;
         bytes.replace(64, 11, bytes.substr(32, 11));
         WriteFile(list, bytes);
       },
       [&] { WriteFile(list, list_bytes); },
       [&] {
         return "Imposible actualizar. La lista de empresas " + list +
                " de la instalación origen está dañada: tiene dos campos con el nombre " +
                std::string(list_bytes.c_str() + 32) + ".\n\rProceso cancelado";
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

// The origin's file of the name (any case) as it is stored, "" when it has none.
std::string StoredName(const std::map<std::string, std::string>& files, const std::string& root,
                       const std::string& name) {
  for (const auto& [file, bytes] : files) {
    if (xb::Upper(file) == xb::Upper(name)) return root + "\\" + file;
  }
  return {};
}

// The files of a table (its .dbf and the .cdx and .fpt it has) moved aside, and back.
void Stash(const std::string& dbf, bool back) {
  const std::string stem = dbf.substr(0, dbf.size() - 4);
  for (const char* extension : {".dbf", ".cdx", ".fpt"}) {
    const std::string file = stem + extension, aside = file + ".lost";
    if (back ? xb::FileExists(aside) : xb::FileExists(file)) {
      ASSERT_TRUE(back ? xb::RenameFile(aside, file) : xb::RenameFile(file, aside));
    }
  }
}

// An installation-wide table of a level-9 origin that is there but cannot be read (held by
// another program, a folder in its place), or that is missing where the origin's own evidence
// says its version has it (the menu table of an origin whose companies keep folders of their own,
// Config beside the tables only installations with it have, mtrtraza from 2006): refused with one
// box naming it before anything in the destination changes. A missing template whose fields the
// profile probes is probed through the companies' table of its name, and the profile is the one
// of the whole origin.
TEST_F(OriginReadableTest, AnInstallationTableUnreadableOrLostIsRefusedBeforeAnyChange) {
  Install("ORG-2012");
  const std::string dbf = origin_ + "\\DBF\\";
  const auto stored = [&](const std::string& table) {
    const std::string file = StoredName(origin_before_, origin_, "DBF\\" + table + ".dbf");
    EXPECT_FALSE(file.empty()) << table;
    return file;
  };
  ASSERT_TRUE(LCHECKVER());
  const OriginProfile whole = State().profile;
  ASSERT_TRUE(whole.LVER2011R03 && whole.lIvaDeduc2009 && whole.lConConfTac);
  xb::Areas().CloseAll();

  HANDLE held = INVALID_HANDLE_VALUE;
  const auto hold = [&](const std::string& table) {
    return [&, table] {
      held =
          CreateFileA(stored(table).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
      ASSERT_NE(held, INVALID_HANDLE_VALUE);
    };
  };
  const auto release = [&] { CloseHandle(held); };
  const std::string open_elsewhere =
      " de la instalación origen está abierta en otro programa.\n\rCierre los programas de la "
      "instalación origen y repita el proceso.\n\rProceso cancelado";
  const auto lost = [&](const std::string& table, const std::string& evidence) {
    return "Imposible actualizar. Falta la tabla " + dbf + table +
           " de la instalación origen: " + evidence + ".\n\rProceso cancelado";
  };
  struct Case {
    std::string name;
    std::function<void()> arrange, undo;
    std::string box;  // "": accepted, with the whole origin's profile
  };
  const std::vector<Case> cases = {
      {"menu table removed", [&] { Stash(stored("MenuWin"), false); },
       [&] { Stash(stored("MenuWin"), true); },
       lost("MenuWin.dbf",
            "la tienen todas las instalaciones cuyas empresas tienen carpeta propia, como DBF01 "
            "en esta")},
      {"Config removed", [&] { Stash(stored("Config"), false); },
       [&] { Stash(stored("Config"), true); },
       lost("Config.dbf", "la tienen todas las instalaciones que, como esta, tienen MtrCa.dbf")},
      {"mtrtraza removed", [&] { Stash(stored("mtrtraza"), false); },
       [&] { Stash(stored("mtrtraza"), true); },
       lost("mtrtraza.dbf", "la tienen todas las instalaciones desde 2006, y esta es de 2012")},
      {"a folder in the place of Config",
       [&] {
         Stash(stored("Config"), false);
         ASSERT_TRUE(xb::MakeFolders(dbf + "Config.dbf").ok());
       },
       [&] {
         ASSERT_TRUE(xb::RemoveTree(dbf + "Config.dbf"));
         Stash(stored("Config"), true);
       },
       "Imposible actualizar. La tabla " + dbf +
           "Config.dbf de la instalación origen no es una tabla: en su lugar hay una carpeta con "
           "su nombre.\n\rProceso cancelado"},
      {"Config held", hold("Config"), release,
       "Imposible actualizar. La tabla " + stored("Config") + open_elsewhere},
      {"FacProT held", hold("FacProT"), release,
       "Imposible actualizar. La tabla " + stored("FacProT") + open_elsewhere},
      {"Usuarios held", hold("Usuarios"), release,
       "Imposible actualizar. La tabla " + stored("Usuarios") + open_elsewhere},
      {"MenuWin held", hold("MenuWin"), release,
       "Imposible actualizar. La tabla " + stored("MenuWin") + open_elsewhere},
      {"Listados held", hold("Listados"), release,
       "Imposible actualizar. La tabla " + stored("Listados") + open_elsewhere},
  };
  const std::vector<Case> accepted = [&] {
    std::vector<Case> probed;
    for (const char* table : {"FacCliT", "FacProT", "TempDia", "Claves"}) {
      probed.push_back({std::string(table) + " template removed",
                        [&, table] { Stash(stored(table), false); },
                        [&, table] { Stash(stored(table), true); }, ""});
    }
    return probed;
  }();
  const auto destination_before = Fingerprint(dest_);
  for (const std::vector<Case>* group : {&cases, &accepted}) {
    for (const Case& c : *group) {
      SCOPED_TRACE(c.name);
      const size_t shown = boxes_.shown().size();
      c.arrange();
      const bool taken = LCHECKVER();
      const OriginProfile profile = State().profile;
      xb::Areas().CloseAll();
      c.undo();
      EXPECT_TRUE(SkippedSteps().empty());
      if (c.box.empty()) {
        EXPECT_TRUE(taken);
        EXPECT_EQ(boxes_.shown().size(), shown) << ::testing::PrintToString(BoxTexts());
        EXPECT_TRUE(profile == whole) << "the profile differs from the whole origin's";
        continue;
      }
      EXPECT_FALSE(taken);
      ASSERT_EQ(boxes_.shown().size(), shown + 1) << ::testing::PrintToString(BoxTexts());
      EXPECT_EQ(boxes_.shown().back().kind, kit::BoxKind::Stop);
      EXPECT_EQ(boxes_.shown().back().text, c.box);
      EXPECT_TRUE(Fingerprint(dest_) == destination_before)
          << "a refused run changed the destination";
    }
  }
  EXPECT_TRUE(Fingerprint(origin_) == origin_before_) << "the origin was changed";
}

int Le16(const std::string& bytes, size_t at) {
  return static_cast<uint8_t>(bytes[at]) | (static_cast<uint8_t>(bytes[at + 1]) << 8);
}

int HoldInEveryRecord(std::string& bytes, const std::string& name, const std::string& held,
                      char type) {
  const int header = Le16(bytes, 8), length = Le16(bytes, 10);
  const int count = Le16(bytes, 4) | (Le16(bytes, 6) << 16);
  int offset = 1, width = 0;
  for (int at = 32; at < header && bytes[at] != '\x0D'; at += 32) {
    if (bytes.compare(at, name.size() + 1, name + '\0') == 0) {
      width = static_cast<uint8_t>(bytes[at + 16]);
      if (type != 0) bytes[at + 11] = type;
      break;
    }
    offset += static_cast<uint8_t>(bytes[at + 16]);
  }
  EXPECT_GE(width, static_cast<int>(held.size())) << name;
  int first_live = 0;
  for (int record = 0; record < count; ++record) {
    const size_t at = static_cast<size_t>(header + record * length);
    if (first_live == 0 && bytes[at] != '*') first_live = record + 1;
    bytes.replace(at + offset, width, std::string(width - held.size(), ' ') + held);
  }
  return first_live;
}

// The company list and the users' and groups' tables are copied outside the table steps: a value
// of them that does not reach the destination exactly (a day that does not exist, a number its
// field could not hold) refuses the run with one box naming the table, the field, the record and
// what it holds, before the destination changes; a date the company list keeps as text arrives
// as the date it spells.
TEST_F(OriginReadableTest, InstallationTableValuesConvertExactlyOrTheRunIsRefused) {
  Install("ORG-2012");
  const std::string dbf = origin_ + "\\DBF\\";
  const std::string list = StoredName(origin_before_, origin_, "DBF\\Empresa.dbf");
  const std::string users = StoredName(origin_before_, origin_, "DBF\\Usuarios.dbf");
  const std::string groups = StoredName(origin_before_, origin_, "DBF\\GrpUser.dbf");
  const std::string printers = StoredName(origin_before_, origin_, "DBF\\GESPRN01.dbf");
  ASSERT_FALSE(list.empty() || users.empty() || groups.empty() || printers.empty());
  struct Case {
    std::string file, words, table, field, held, what, shown = held;
  };
  const Case cases[] = {
      {list, "La lista de empresas ", "Empresa.dbf", "DFECALTA", "20230231", "una fecha"},
      {list, "La lista de empresas ", "Empresa.dbf", "NIRPF", "******", "un número"},
      {users, "La tabla ", "Usuarios.dbf", "DFECHA", "20230231", "una fecha"},
      {users, "La tabla ", "Usuarios.dbf", "DIASVIGEN", "***", "un número"},
      {groups, "La tabla ", "GrpUser.dbf", "DIASVIGEN", "***", "un número"},
      // The printer definitions every company re-creates: checked once, up front.
      {printers, "La tabla ", xb::NameOf(printers), "NHEIGHT1", "***", "un número"},
      // A NUL in the value shows as such: the box is whole.
      {users, "La tabla ", "Usuarios.dbf", "DIASVIGEN", std::string("1\0", 2), "un número", "1\\0"},
  };
  const auto destination_before = Fingerprint(dest_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table + " " + c.field);
    const std::string bytes = ReadFile(c.file);
    std::string damaged = bytes;
    const int record = HoldInEveryRecord(damaged, c.field, c.held);
    WriteFile(c.file, damaged);
    const size_t shown = boxes_.shown().size();
    EXPECT_FALSE(LCHECKVER());
    xb::Areas().CloseAll();
    WriteFile(c.file, bytes);
    ASSERT_EQ(boxes_.shown().size(), shown + 1) << ::testing::PrintToString(BoxTexts());
    EXPECT_EQ(boxes_.shown().back().kind, kit::BoxKind::Stop);
    EXPECT_EQ(boxes_.shown().back().text,
              "Imposible actualizar. " + c.words + dbf + c.table +
                  " de la instalación origen no se puede actualizar: el campo " + c.field +
                  " del registro " + std::to_string(record) + " guarda \"" + c.shown +
                  "\", que no es " + c.what + ".\n\rProceso cancelado");
  }
  EXPECT_TRUE(Fingerprint(dest_) == destination_before) << "a refused run changed the destination";

  std::string text_dates = ReadFile(list);
  HoldInEveryRecord(text_dates, "DFECALTA", "20230115", 'C');
  WriteFile(list, text_dates);
  const size_t shown = boxes_.shown().size();
  ASSERT_TRUE(LCHECKVER());
  EXPECT_EQ(boxes_.shown().size(), shown) << ::testing::PrintToString(BoxTexts());
  xb::WorkArea* companies = xb::AreaOf("Empresa");
  ASSERT_NE(companies, nullptr);
  ASSERT_GT(companies->RecCount(), 0u);
  for (companies->GoTop(); !companies->Eof(); companies->Skip()) {
    const xb::Value day = companies->FieldGet(companies->FieldPos("DFECALTA"));
    ASSERT_TRUE(day.IsDate());
    EXPECT_EQ(xb::DToS(day.AsDate()), "20230115");
  }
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
