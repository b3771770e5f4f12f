// Brelko on an origin whose first company has damaged tables, one damage per table, all in one
// run (a run takes about 20 seconds under wine): each damaged table is said once in a Spanish box
// naming the company, the table and what is wrong, is listed in the closing box, and the run goes
// on; every other table of both companies arrives with all its records, no marker is written, no
// error window appears, and the origin stays byte for byte as it was. The same run has a damaged
// destination template (said for each company that gets it), a damaged origin report table (the
// report carry-over copies none), and a company that keeps its invoices' dates as text.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/testing/scratch_folder.h"
#include "checked_run.h"
#include "controls/alert.h"
#include "migration/origin_grading.h"
#include "migration/run.h"
#include "support/attended_run.h"
#include "support/own_desktop.h"
#include "support/installation_facts.h"
#include "support/run_layout.h"
#include "support/table_values.h"
#include "xbase/dbf_table.h"
#include "xbase/file_handle.h"
#include "xbase/file_services.h"

namespace end_to_end {
namespace {

std::string Read(const std::string& path) {
  std::string bytes;
  EXPECT_TRUE(xb::ReadWholeFile(path, &bytes)) << path;
  return bytes;
}

void Write(const std::string& path, const std::string& bytes) {
  ASSERT_TRUE(xb::WriteWholeFile(path, bytes)) << path;
}

int Le16(const std::string& bytes, size_t at) {
  return static_cast<uint8_t>(bytes[at]) | (static_cast<uint8_t>(bytes[at + 1]) << 8);
}

int Count(const std::string& bytes) { return Le16(bytes, 4) | (Le16(bytes, 6) << 16); }

void SetCount(std::string& bytes, int count) {
  for (int i = 0; i < 4; ++i) bytes[4 + i] = static_cast<char>((count >> (8 * i)) & 0xFF);
}

// Where the descriptors of a table's fields begin in its header bytes.
std::vector<size_t> Descriptors(const std::string& bytes) {
  std::vector<size_t> found;
  const size_t header = static_cast<size_t>(Le16(bytes, 8));
  for (size_t at = 32; at + 32 <= header && bytes[at] != '\x0D'; at += 32) found.push_back(at);
  return found;
}

// Where a table's records begin and how long each is.
struct Layout {
  int header = 0;
  int record = 0;
  int count = 0;
};

Layout LayoutOf(const std::string& bytes) {
  return {Le16(bytes, 8), Le16(bytes, 10), Count(bytes)};
}

// The first memo field of a table: its offset in the record (0 when it has none) and its name.
std::pair<int, std::string> FirstMemoField(const std::string& dbf) {
  auto table = xb::DbfTable::Open(dbf, {.shared = true, .read_only = true});
  if (!table) return {};
  std::pair<int, std::string> found;
  for (size_t i = 0; i < table->FieldCount() && found.first == 0; ++i) {
    if (xb::IsMemoFieldType(table->Field(i).type, table->Field(i).length)) {
      found = {static_cast<int>(table->Field(i).offset), table->Field(i).name};
    }
  }
  (void)table->Close();
  return found;
}

// Gives the first record a memo of `length` bytes (written through the engine, as the product
// would); its field's name.
std::string GiveFirstRecordAMemo(const std::string& dbf, size_t length) {
  auto table = xb::DbfTable::Open(dbf, {.shared = false});
  if (!table) return {};
  std::string name;
  std::vector<uint8_t> record(table->RecordLength());
  for (size_t i = 0; i < table->FieldCount() && name.empty(); ++i) {
    if (!xb::IsMemoFieldType(table->Field(i).type, table->Field(i).length)) continue;
    if (table->ReadRecord(1, record) &&
        table->PutMemo(record, i, {.bytes = std::string(length, 'n')}) &&
        table->WriteRecord(1, record)) {
      name = table->Field(i).name;
    }
  }
  EXPECT_TRUE(table->Close());
  return name;
}

// Gives the first two records memos (the second written last: the furthest in the memo file),
// then makes the first record's memo claim more bytes than the memo file holds; its field's name.
std::string DamageFirstOfTwoMemos(const std::string& dbf, const std::string& fpt) {
  std::string name;
  {
    auto table = xb::DbfTable::Open(dbf, {.shared = false});
    if (!table) return {};
    std::vector<uint8_t> record(table->RecordLength());
    for (size_t i = 0; i < table->FieldCount() && name.empty(); ++i) {
      if (!xb::IsMemoFieldType(table->Field(i).type, table->Field(i).length)) continue;
      for (uint32_t recno : {1u, 2u}) {
        EXPECT_TRUE(table->ReadRecord(recno, record) &&
                    table->PutMemo(record, i, {.bytes = std::string(300, 'n')}) &&
                    table->WriteRecord(recno, record));
      }
      name = table->Field(i).name;
    }
    EXPECT_TRUE(table->Close());
  }
  const std::string bytes = Read(dbf);
  const auto [offset, field] = FirstMemoField(dbf);
  EXPECT_EQ(field, name);
  const uint32_t block = static_cast<uint32_t>(
      std::stoul(bytes.substr(static_cast<size_t>(Le16(bytes, 8) + offset), 10)));
  std::string memos = Read(fpt);
  const size_t block_size = (static_cast<uint8_t>(memos[6]) << 8) | static_cast<uint8_t>(memos[7]);
  memos.replace(block * block_size + 4, 4, std::string("\x00\x10\x00\x00", 4));
  Write(fpt, memos);
  return name;
}

struct Damage {
  const char* table;  // in the first company's folder
  int rows;           // the builder's rows it needs at least
  // Damages the table; answers the cause the box must give.
  std::function<std::string(const std::string& dbf, const std::string& fpt)> apply;
};

std::string Counts(const char* fewer_or_more, int present, int counted) {
  return std::string("tiene ") + fewer_or_more + " registros (" + std::to_string(present) +
         ") de los que indica su cabecera (" + std::to_string(counted) + ")";
}

const Damage kDamages[] = {
    // The header counts two records fewer than the file holds (the index knows all of them).
    {"Proveedo", 2,
     [](const std::string& dbf, const std::string&) {
       std::string bytes = Read(dbf);
       const int count = Count(bytes);
       SetCount(bytes, count - 2);
       Write(dbf, bytes);
       return Counts("más", count, count - 2);
     }},
    // Cut in the middle of its second record.
    {"Agentes", 2,
     [](const std::string& dbf, const std::string&) {
       std::string bytes = Read(dbf);
       const Layout layout = LayoutOf(bytes);
       bytes.resize(layout.header + layout.record + layout.record / 2);
       Write(dbf, bytes);
       return Counts("menos", 1, layout.count);
     }},
    // Cut to its header.
    {"FPago", 1,
     [](const std::string& dbf, const std::string&) {
       std::string bytes = Read(dbf);
       const Layout layout = LayoutOf(bytes);
       bytes.resize(layout.header);
       Write(dbf, bytes);
       return Counts("menos", 0, layout.count);
     }},
    // A record count larger than the file holds.
    {"Familias", 0,
     [](const std::string& dbf, const std::string&) {
       std::string bytes = Read(dbf);
       const int count = Count(bytes);
       SetCount(bytes, count + 40);
       Write(dbf, bytes);
       return Counts("menos", count, count + 40);
     }},
    // A header that is not a table's.
    {"Almacen", 0,
     [](const std::string& dbf, const std::string&) {
       std::string bytes = Read(dbf);
       std::fill(bytes.begin(), bytes.begin() + 32, '\x5A');
       Write(dbf, bytes);
       return std::string("su cabecera no es la de una tabla");
     }},
    // Its memo file ends in the middle of the first record's memo.
    {"Articulo", 1,
     [](const std::string& dbf, const std::string& fpt) {
       const std::string field = GiveFirstRecordAMemo(dbf, 300);
       std::string bytes = Read(fpt);
       bytes.resize(bytes.size() - 200);
       Write(fpt, bytes);
       return "su fichero de memos Articulo.fpt termina antes que el memo del campo " + field +
              " del registro 1";
     }},
    // The first record points past the end of the memo file.
    {"Clientes", 1,
     [](const std::string& dbf, const std::string&) {
       std::string bytes = Read(dbf);
       const Layout layout = LayoutOf(bytes);
       const auto [offset, field] = FirstMemoField(dbf);
       bytes.replace(layout.header + offset, 10, "    999999");
       Write(dbf, bytes);
       return "su fichero de memos Clientes.fpt termina antes que el memo del campo " + field +
              " del registro 1";
     }},
    // Its memo file is missing.
    {"ArticulC", 0,
     [](const std::string&, const std::string& fpt) {
       EXPECT_TRUE(xb::EraseFile(fpt));
       return std::string("no se encuentra su fichero de memos ArticulC.fpt");
     }},
};

TEST(DamagedOrigin, EachDamagedTableIsSaidOnceListedAndTheRestMigrates) {
  base::testing::ScratchFolder folder;
  const RunLayout layout = LayOut(folder.path(), "ORG-2012", OwnFolder());
  const std::string origin01 = layout.origin + "\\DBF01\\";
  std::vector<std::string> causes;
  for (const Damage& damage : kDamages) {
    const std::string dbf = origin01 + damage.table + ".dbf";
    ASSERT_GE(LiveRecords(dbf), damage.rows) << damage.table << ": the builder's origin holds it";
    causes.push_back(damage.apply(dbf, origin01 + damage.table + ".fpt"));
  }
  // Beyond the company folder: the destination's template every company's Zonas is made from,
  // and the origin's report definitions, which the report carry-over copies whole.
  const auto count_more = [](const std::string& dbf) {
    std::string bytes = Read(dbf);
    const int count = Count(bytes);
    SetCount(bytes, count + 40);
    Write(dbf, bytes);
    return Counts("menos", count, count + 40);
  };
  const std::string zonas_cause = count_more(layout.destination + "\\DBF\\Zonas.dbf");
  const std::string informes_cause = count_more(layout.origin + "\\INF\\Informes.dbf");
  // The second company keeps its invoices' dates as text: the xBase rule reads the text's
  // yyyymmdd back as the date, so the table converts whole and nothing is said.
  const std::string invoices = layout.origin + "\\DBF02\\FacCliT.dbf";
  {
    std::string bytes = Read(invoices);
    int dates = 0;
    for (const size_t at : Descriptors(bytes)) {
      if (bytes[at + 11] == 'D') {
        bytes[at + 11] = 'C';
        ++dates;
      }
    }
    ASSERT_GT(dates, 0);
    Write(invoices, bytes);
  }
  const AttendedRun run = RunBrelkoChecked(layout);
  EXPECT_FALSE(xb::FileExists(layout.destination + "\\EXE\\Correcto.txt"));

  // One box per damaged table, in the words of the run; then the closing box listing them all.
  ASSERT_FALSE(run.boxes.empty());
  const std::string& closing = run.boxes.back();
  const std::string skipped_opening = migration::SkippedStepsMessage();
  EXPECT_TRUE(closing.starts_with(
      controls::AlertText(skipped_opening.substr(0, skipped_opening.find("\n\r")))))
      << closing;
  for (size_t i = 0; i < std::size(kDamages); ++i) {
    const std::string table = std::string(kDamages[i].table) + ".dbf";
    SCOPED_TRACE(table);
    const std::string box = controls::AlertText(
        "La tabla " + table + " de la empresa 1 está dañada en el origen:\n\r" + causes[i] +
        ".\n\r\n\rNo se actualiza esta tabla. El proceso continúa con las demás.");
    EXPECT_EQ(std::count(run.boxes.begin(), run.boxes.end(), box), 1)
        << ::testing::PrintToString(run.boxes);
    EXPECT_NE(closing.find(table + " (tabla de origen dañada: " + causes[i] + ")"),
              std::string::npos)
        << closing;
  }
  // The destination's damaged table, in each company; the origin's report table, once.
  const auto said_once = [&](const std::string& box) {
    EXPECT_EQ(std::count(run.boxes.begin(), run.boxes.end(), controls::AlertText(box)), 1)
        << box << "\n"
        << ::testing::PrintToString(run.boxes);
  };
  for (const char* company : {"1", "02"}) {
    said_once(std::string("La tabla Zonas.dbf de la empresa ") + company +
              " está dañada en el destino:\n\r" + zonas_cause +
              ".\n\r\n\rNo se actualiza esta tabla. El proceso continúa con las demás.");
  }
  const std::string zonas_listed = "Zonas.dbf (tabla de destino dañada: " + zonas_cause + ")";
  size_t listed = 0;
  for (size_t at = closing.find(zonas_listed); at != std::string::npos;
       at = closing.find(zonas_listed, at + 1)) {
    ++listed;
  }
  EXPECT_EQ(listed, 2u) << closing;
  said_once("La tabla Informes.dbf de la empresa 1 está dañada en el origen:\n\r" + informes_cause +
            ".\n\r\n\rNo se actualiza esta tabla. El proceso continúa con las demás.");
  EXPECT_NE(closing.find("Informes.dbf (tabla de origen dañada: " + informes_cause + ")"),
            std::string::npos)
      << closing;
  EXPECT_EQ(run.boxes.size(), std::size(kDamages) + 3 + 1) << ::testing::PrintToString(run.boxes);

  // The dates kept as text arrived as the dates they spell.
  const TableValues text_dates = ReadTableValues(invoices);
  const TableValues dated = ReadTableValues(layout.destination + "\\DBF02\\FacCliT.dbf");
  ASSERT_TRUE(text_dates.opened && dated.opened);
  ASSERT_EQ(dated.rows.size(), text_dates.rows.size());
  const int from = text_dates.Field("DFECFAC"), to = dated.Field("DFECFAC");
  ASSERT_TRUE(from >= 0 && to >= 0 && dated.fields[to].type == 'D');
  for (size_t r = 0; r < dated.rows.size(); ++r) {
    EXPECT_FALSE(text_dates.rows[r][from].empty());
    EXPECT_EQ(dated.rows[r][to], text_dates.rows[r][from]) << "row " << r;
  }

  // Every other table of both companies arrived whole.
  for (const std::string& company : {std::string("DBF01"), std::string("DBF02")}) {
    const std::string origin = layout.origin + "\\" + company + "\\";
    const std::string destination = layout.destination + "\\" + company + "\\";
    for (const std::string& table : TablesOf(origin)) {
      const bool damaged =
          table == "Zonas.dbf" ||
          (company == "DBF01" &&
           std::any_of(std::begin(kDamages), std::end(kDamages),
                       [&](const Damage& d) { return table == std::string(d.table) + ".dbf"; }));
      if (damaged || !xb::FileExists(destination + table)) continue;
      SCOPED_TRACE(destination + table);
      EXPECT_GE(LiveRecords(destination + table), LiveRecords(origin + table));
    }
  }
}

// An origin whose version table is lost, or whose company list counts more records than it holds,
// cannot be migrated as it is: one box refuses it before anything in the destination changes (no
// folder set aside, the company list untouched, no marker), and Tamblor is not started.
TEST(DamagedOrigin, AnUnreadableVersionTableOrCompanyListIsRefusedBeforeAnyChange) {
  struct Case {
    const char* origin;
    // Damages the origin; answers the box.
    std::function<std::string(const std::string& root)> damage;
  };
  const Case cases[] = {
      {"ORG-2005",
       [](const std::string& root) {
         EXPECT_TRUE(xb::EraseFile(root + migration::FirstVersionTable(root)));
         return "Imposible actualizar. No se puede leer la versión de la instalación origen: no se "
                "encuentra su tabla de versión en " +
                root + "\\DBF\\.\n\rProceso cancelado";
       }},
      {"ORG-2012",
       [](const std::string& root) {
         const std::string list = root + "\\DBF\\Empresa.dbf";
         std::string bytes = Read(list);
         const int count = Count(bytes);
         SetCount(bytes, count + 3);
         Write(list, bytes);
         return "Imposible actualizar. La lista de empresas " + list +
                " de la instalación origen está dañada: " + Counts("menos", count, count + 3) +
                ".\n\rProceso cancelado";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.origin);
    base::testing::ScratchFolder folder;
    const RunLayout layout = LayOut(folder.path(), c.origin, OwnFolder());
    const std::string box = c.damage(layout.origin);
    const auto destination_before = TreeFingerprint(layout.destination);

    const AttendedRun run = RunBrelkoChecked(layout);
    EXPECT_EQ(run.boxes, (std::vector<std::string>{controls::AlertText(box)}));
    EXPECT_EQ(TreeFingerprint(layout.destination), destination_before)
        << "the destination was changed";
  }
}

// The descriptor of the table's field `name` in its header bytes (its offset; 0 when absent).
size_t DescriptorOf(const std::string& bytes, const std::string& name) {
  for (const size_t at : Descriptors(bytes)) {
    if (bytes.compare(at, name.size(), name) == 0 && bytes[at + name.size()] == '\0') return at;
  }
  return 0;
}

// Gives the field another type (or, with `rename`, another name) in the table's header; the
// record bytes stay as they are.
void Retype(const std::string& dbf, const std::string& field, char type,
            const std::string& rename = {}) {
  std::string bytes = Read(dbf);
  const size_t at = DescriptorOf(bytes, field);
  ASSERT_NE(at, 0u) << field << " in " << dbf;
  bytes[at + 11] = type;
  if (!rename.empty()) bytes.replace(at, rename.size(), rename);
  Write(dbf, bytes);
}

// The bytes of the first record's field `name` become `held` (padded on the left to its width).
void HoldInFirstRecord(const std::string& dbf, const std::string& name, const std::string& held) {
  std::string bytes = Read(dbf);
  const size_t at = DescriptorOf(bytes, name);
  ASSERT_NE(at, 0u) << name << " in " << dbf;
  size_t offset = 1;  // the delete flag
  for (size_t d = 32; d < at; d += 32) offset += static_cast<uint8_t>(bytes[d + 16]);
  const size_t width = static_cast<uint8_t>(bytes[at + 16]);
  ASSERT_GE(width, held.size());
  bytes.replace(Le16(bytes, 8) + offset, width, std::string(width - held.size(), ' ') + held);
  Write(dbf, bytes);
}

// The first field of the type in the table's header ("" when none).
std::string FirstFieldOfType(const std::string& dbf, char type) {
  const std::string bytes = Read(dbf);
  for (const size_t at : Descriptors(bytes)) {
    if (bytes[at + 11] == type) return std::string(bytes.c_str() + at);
  }
  return {};
}

// ORG-2012 with one installation-wide table of its DBF folder that cannot be read (a folder in its
// place, held open by another program: this test's own process) or lost where the origin's own
// evidence says its version has it: one box refuses it before anything in the destination
// changes, and no marker is written.
TEST(DamagedOrigin, AnInstallationTableUnreadableOrLostIsRefusedBeforeAnyChange) {
  struct Case {
    const char* name;
    const char* table;  // the table of the origin's DBF the case is about (no extension)
    // Damages the origin (the table's stored file, the DBF folder); answers the box's text.
    std::function<std::string(const std::string& file, const std::string& dbf)> damage;
    bool hold = false;  // held open, deny-all, while the run lasts
  };
  const std::string open_elsewhere =
      " de la instalación origen está abierta en otro programa.\n\rCierre los programas de la "
      "instalación origen y repita el proceso.\n\rProceso cancelado";
  const auto held = [&](const std::string& file, const std::string&) {
    return "Imposible actualizar. La tabla " + file + open_elsewhere;
  };
  const Case cases[] = {
      {"menu table removed", "MenuWin",
       [](const std::string&, const std::string& dbf) {
         EXPECT_TRUE(EraseTable(dbf.substr(0, dbf.size() - 1), "MenuWin"));
         return "Imposible actualizar. Falta la tabla " + dbf +
                "MenuWin.dbf de la instalación origen: la tienen todas las instalaciones cuyas "
                "empresas tienen carpeta propia, como DBF01 en esta.\n\rProceso cancelado";
       }},
      {"Config removed", "Config",
       [](const std::string&, const std::string& dbf) {
         EXPECT_TRUE(EraseTable(dbf.substr(0, dbf.size() - 1), "Config"));
         return "Imposible actualizar. Falta la tabla " + dbf +
                "Config.dbf de la instalación origen: la tienen todas las instalaciones que, "
                "como esta, tienen MtrCa.dbf.\n\rProceso cancelado";
       }},
      {"a folder in the place of Config", "Config",
       [](const std::string&, const std::string& dbf) {
         EXPECT_TRUE(EraseTable(dbf.substr(0, dbf.size() - 1), "Config"));
         EXPECT_TRUE(xb::MakeFolders(dbf + "Config.dbf"));
         return "Imposible actualizar. La tabla " + dbf +
                "Config.dbf de la instalación origen no es una tabla: en su lugar hay una carpeta "
                "con su nombre.\n\rProceso cancelado";
       }},
      {"Config held", "Config", held, true},
      {"FacProT held", "FacProT", held, true},
      {"Usuarios held", "Usuarios", held, true},
      {"MenuWin held", "MenuWin", held, true},
      {"Listados held", "Listados", held, true},
      {"a day that does not exist in the company list", "Empresa",
       [](const std::string& file, const std::string& dbf) {
         HoldInFirstRecord(file, "DFECALTA", "20230231");
         return "Imposible actualizar. La lista de empresas " + dbf +
                "Empresa.dbf de la instalación origen no se puede actualizar: el campo DFECALTA "
                "del registro 1 guarda \"20230231\", que no es una fecha.\n\rProceso cancelado";
       }},
      {"a blank company code", "Empresa",
       [](const std::string& file, const std::string& dbf) {
         HoldInFirstRecord(file, "CODEMP", "");
         return "Imposible actualizar. La lista de empresas " + dbf +
                "Empresa.dbf de la instalación origen está dañada: la empresa del registro 1 "
                "tiene el código en blanco.\n\rProceso cancelado";
       }},
      {"a memo of the company list, not the furthest, longer than its file", "Empresa",
       [](const std::string& file, const std::string& dbf) {
         const std::string field =
             DamageFirstOfTwoMemos(file, file.substr(0, file.size() - 4) + ".fpt");
         return "Imposible actualizar. La lista de empresas " + dbf +
                "Empresa.dbf de la instalación origen está dañada: su fichero de memos "
                "Empresa.fpt termina antes que el memo del campo " +
                field + " del registro 1.\n\rProceso cancelado";
       }},
      {"two fields of one name in the users' table", "Usuarios",
       [](const std::string& file, const std::string&) {
         std::string bytes = Read(file);
         bytes.replace(64, 11, bytes.substr(32, 11));
         Write(file, bytes);
         return "Imposible actualizar. La tabla " + file +
                " de la instalación origen está dañada: tiene dos campos con el nombre " +
                std::string(bytes.c_str() + 32) + ".\n\rProceso cancelado";
       }},
      {"a printer definition that is not a number", "GESPRN01",
       [](const std::string& file, const std::string&) {
         HoldInFirstRecord(file, "NHEIGHT1", "***");
         return "Imposible actualizar. La tabla " + file +
                " de la instalación origen no se puede actualizar: el campo NHEIGHT1 del "
                "registro 1 guarda \"***\", que no es un número.\n\rProceso cancelado";
       }},
  };
  // One layout for every case: each refusal leaves the destination as it was, and the table a
  // case damages gets its files back after the run.
  base::testing::ScratchFolder folder;
  const RunLayout layout = LayOut(folder.path(), "ORG-2012", OwnFolder());
  const std::string dbf = layout.origin + "\\DBF\\";
  const auto destination_before = TreeFingerprint(layout.destination);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = StoredTable(layout.origin + "\\DBF", c.table);
    ASSERT_FALSE(file.empty()) << c.table;
    std::vector<xb::DirEntry> files;
    ASSERT_TRUE(xb::ListDirectory(dbf + c.table + ".*", &files));
    std::vector<std::pair<std::string, std::string>> saved;
    for (const xb::DirEntry& entry : files)
      saved.emplace_back(dbf + entry.name, Read(dbf + entry.name));
    const std::string box = c.damage(file, dbf);
    {
      xb::FileHandle holder;
      if (c.hold) {
        ASSERT_TRUE(
            holder.Open(file, {.access = xb::FileAccess::kRead, .share = xb::FileShare::kDenyAll})
                .ok());
      }
      const AttendedRun run = RunBrelkoChecked(layout);
      EXPECT_EQ(run.boxes, (std::vector<std::string>{controls::AlertText(box)}));
    }
    EXPECT_EQ(TreeFingerprint(layout.destination), destination_before)
        << "the destination was changed";
    EXPECT_FALSE(xb::FileExists(layout.destination + "\\EXE\\Correcto.txt"));
    if (xb::FolderExists(dbf + c.table + ".dbf")) {
      ASSERT_TRUE(xb::RemoveTree(dbf + c.table + ".dbf"));
    }
    for (const auto& [path, bytes] : saved) Write(path, bytes);
  }
}

// Fields an origin keeps in another type than the conversion reads: those whose values convert
// exactly arrive as the values they spell and nothing is said; a value that does not (a NUL in it
// quoted so that it shows), a memo field kept as text, a field missing from a damaged structure,
// two fields of one name, a memo file that is not one and a memo (not the furthest) that claims
// more than its file holds are each said once, naming company, table, field (and record), listed in
// the closing box, and no marker is written. The invoices keep their own customers' names.
TEST(DamagedOrigin, ValuesOfAnotherTypeConvertExactlyOrTheirTableIsSaid) {
  base::testing::ScratchFolder folder;
  const RunLayout layout = LayOut(folder.path(), "ORG-2012", OwnFolder());
  const std::string origin01 = layout.origin + "\\DBF01\\";
  const std::string origin02 = layout.origin + "\\DBF02\\";
  // Company 1: the dates of its delivery notes kept as numbers yyyymmdd, the surcharge flag of
  // its customers as a letter.
  const TableValues notes_before = ReadTableValues(origin01 + "AlbCliT.dbf");
  const TableValues customers_before = ReadTableValues(origin01 + "Clientes.dbf");
  ASSERT_TRUE(notes_before.opened && customers_before.opened);
  ASSERT_FALSE(notes_before.rows.empty());
  ASSERT_FALSE(customers_before.rows.empty());
  Retype(origin01 + "AlbCliT.dbf", "DFECALB", 'N');
  Retype(origin01 + "Clientes.dbf", "LREQ", 'C');
  // Company 02: what does not convert.
  const std::string number = FirstFieldOfType(origin02 + "FacProT.dbf", 'N');
  const std::string date = FirstFieldOfType(origin02 + "AlbProT.dbf", 'D');
  ASSERT_FALSE(number.empty() || date.empty());
  HoldInFirstRecord(origin02 + "FacProT.dbf", number, "12AB");
  HoldInFirstRecord(origin02 + "AlbProT.dbf", date, "2012AB10");
  const std::string memo = GiveFirstRecordAMemo(origin02 + "Articulo.dbf", 20);
  ASSERT_FALSE(memo.empty());
  Retype(origin02 + "Articulo.dbf", memo, 'C');
  Retype(origin02 + "Clientes.dbf", "CNOMCLI", 'C', "XNOMCLI");
  // Memo files that are not: another table, and a text.
  ASSERT_NE(FirstMemoField(origin02 + "ClienteC.dbf").first, 0);
  ASSERT_NE(FirstMemoField(origin02 + "ProveedC.dbf").first, 0);
  Write(origin02 + "ClienteC.fpt", Read(origin02 + "FPago.dbf"));
  std::string text;
  while (text.size() < 4096) text += "Copia de seguridad de las notas de los proveedores.\r\n";
  Write(origin02 + "ProveedC.fpt", text);
  // A memo that is not the furthest in its file claims more bytes than the file holds: in the
  // first table of company 02 with memos and two records that no other case here touches.
  std::string memo_table;
  for (const char* table : {"WCabDoc", "AlbCliT", "PedCliT", "PedProT", "PreCliT", "FacCliL",
                            "AlbCliL", "Familias", "Almacen", "Bancos"}) {
    const std::string dbf = origin02 + table + ".dbf";
    if (xb::FileExists(dbf) && FirstMemoField(dbf).first != 0 && LiveRecords(dbf) >= 2) {
      memo_table = table;
      break;
    }
  }
  ASSERT_FALSE(memo_table.empty());
  const std::string long_memo =
      DamageFirstOfTwoMemos(origin02 + memo_table + ".dbf", origin02 + memo_table + ".fpt");
  ASSERT_FALSE(long_memo.empty());
  // Two fields of one name: the second field takes the first's.
  {
    std::string bytes = Read(origin02 + "Agentes.dbf");
    bytes.replace(64, 11, bytes.substr(32, 11));
    Write(origin02 + "Agentes.dbf", bytes);
  }
  const std::string named_twice = std::string(Read(origin02 + "Agentes.dbf").c_str() + 32);
  // A NUL in a number: quoted so that it shows, the boxes whole.
  const std::string nul_field = FirstFieldOfType(origin02 + "FPago.dbf", 'N');
  ASSERT_FALSE(nul_field.empty());
  HoldInFirstRecord(origin02 + "FPago.dbf", nul_field, std::string("1\0", 2));
  const TableValues invoices = ReadTableValues(origin02 + "FacCliT.dbf");
  const AttendedRun run = RunBrelkoChecked(layout);
  ASSERT_TRUE(run.started) << BrelkoCommand(layout);
  EXPECT_FALSE(xb::FileExists(layout.destination + "\\EXE\\Correcto.txt"));

  // Converted exactly, nothing said.
  const auto arrived = [&](const TableValues& before, const std::string& table,
                           const std::string& field) {
    SCOPED_TRACE(table + " " + field);
    const TableValues after = ReadTableValues(layout.destination + "\\DBF01\\" + table);
    ASSERT_TRUE(after.opened);
    ASSERT_EQ(after.rows.size(), before.rows.size());
    const int from = before.Field(field), to = after.Field(field);
    ASSERT_TRUE(from >= 0 && to >= 0);
    for (size_t r = 0; r < after.rows.size(); ++r) {
      EXPECT_EQ(after.rows[r][to], before.rows[r][from]) << "row " << r;
    }
  };
  arrived(notes_before, "AlbCliT.dbf", "DFECALB");
  arrived(customers_before, "Clientes.dbf", "LREQ");

  // Said once each, listed.
  ASSERT_FALSE(run.boxes.empty());
  const std::string& closing = run.boxes.back();
  const std::pair<std::string, std::string> said[] = {
      {"FacProT.dbf", "no se ha podido actualizar: el campo " + number +
                          " del registro 1 guarda \"12AB\", que no es un número"},
      {"AlbProT.dbf", "no se ha podido actualizar: el campo " + date +
                          " del registro 1 guarda \"2012AB10\", que no es una fecha"},
      {"Articulo.dbf", "no se ha podido actualizar: el campo " + memo +
                           " tiene otro tipo en el origen (texto, se esperaba memo)"},
      {"Clientes.dbf", "no se ha podido actualizar: en el origen le falta el campo CNOMCLI"},
      {"ClienteC.dbf",
       "está dañada en el origen:\n\rsu fichero de memos ClienteC.fpt no tiene la cabecera de un "
       "fichero de memos"},
      {"ProveedC.dbf",
       "está dañada en el origen:\n\rsu fichero de memos ProveedC.fpt no tiene la cabecera de un "
       "fichero de memos"},
      {memo_table + ".dbf", "está dañada en el origen:\n\rsu fichero de memos " + memo_table +
                                ".fpt termina antes que el memo del campo " + long_memo +
                                " del registro 1"},
      {"Agentes.dbf", "está dañada en el origen:\n\rtiene dos campos con el nombre " + named_twice},
      {"FPago.dbf", "no se ha podido actualizar: el campo " + nul_field +
                        " del registro 1 guarda \"1\\0\", que no es un número"},
  };
  for (const auto& [table, what] : said) {
    SCOPED_TRACE(table);
    const std::string box = controls::AlertText(
        "La tabla " + table + " de la empresa 02 " + what +
        ".\n\r\n\rNo se actualiza esta tabla. El proceso continúa con las demás.");
    EXPECT_EQ(std::count(run.boxes.begin(), run.boxes.end(), box), 1)
        << ::testing::PrintToString(run.boxes);
    EXPECT_NE(closing.find(table + " ("), std::string::npos) << closing;
  }
  EXPECT_EQ(run.boxes.size(), std::size(said) + 1) << ::testing::PrintToString(run.boxes);
  EXPECT_NE(closing.find("No se ha marcado la instalación como actualizada"), std::string::npos)
      << "the closing box is whole: " << closing;

  // The invoices of company 02 keep the names they hold of their own.
  const TableValues invoiced = ReadTableValues(layout.destination + "\\DBF02\\FacCliT.dbf");
  ASSERT_TRUE(invoices.opened && invoiced.opened);
  ASSERT_EQ(invoiced.rows.size(), invoices.rows.size());
  const int from = invoices.Field("CNOMCLI"), to = invoiced.Field("CNOMCLI");
  ASSERT_TRUE(from >= 0 && to >= 0);
  size_t named = 0;
  for (size_t r = 0; r < invoiced.rows.size(); ++r) {
    named += invoices.rows[r][from].empty() ? 0 : 1;
    EXPECT_EQ(invoiced.rows[r][to], invoices.rows[r][from]) << "row " << r;
  }
  EXPECT_GT(named, 0u);
}

// The first field of a number type with `decimals` decimals in the table's header ("" when none).
std::string FirstNumberWithDecimals(const std::string& dbf, int decimals) {
  const std::string bytes = Read(dbf);
  for (const size_t at : Descriptors(bytes)) {
    if (bytes[at + 11] == 'N' && bytes[at + 17] == decimals) return std::string(bytes.c_str() + at);
  }
  return {};
}

// Values that are whole but written as other programs write them: a logical "S" (sí) in the users,
// groups and configuration the first company carries over arrives as yes; a number with more
// decimals than its own field declares is rounded to them and counted in the closing box, which
// is a notice: the run completes and the marker is written.
TEST(DamagedOrigin, ValuesWrittenByOtherProgramsArriveOrAreCounted) {
  base::testing::ScratchFolder folder;
  const RunLayout layout = LayOut(folder.path(), "ORG-2012", OwnFolder());
  const std::string dbf = layout.origin + "\\DBF\\";
  const struct {
    const char* table;
    const char* field;
  } yes[] = {{"Usuarios", "LACTIVO"},
             {"GrpUser", "CADUCAPAS"},
             {"Config", "LPRIORITY"},
             {"Config", "LMODTICKC"}};
  for (const auto& y : yes) {
    const std::string file = StoredTable(layout.origin + "\\DBF", y.table);
    ASSERT_FALSE(file.empty()) << y.table;
    HoldInFirstRecord(file, y.field, "S");
  }
  const std::string customers = layout.origin + "\\DBF01\\Clientes.dbf";
  const std::string amount = FirstNumberWithDecimals(customers, 2);
  ASSERT_FALSE(amount.empty());
  HoldInFirstRecord(customers, amount, "12.346");

  const AttendedRun run = RunBrelkoChecked(layout);
  ASSERT_TRUE(run.started) << BrelkoCommand(layout);
  EXPECT_TRUE(xb::FileExists(layout.destination + "\\EXE\\Correcto.txt"))
      << ::testing::PrintToString(run.boxes);
  for (const auto& y : yes) {
    SCOPED_TRACE(std::string(y.table) + " " + y.field);
    const TableValues origin = ReadTableValues(StoredTable(layout.origin + "\\DBF", y.table));
    const TableValues arrived = ReadTableValues(StoredTable(layout.destination + "\\DBF", y.table));
    ASSERT_TRUE(origin.opened && arrived.opened);
    ASSERT_FALSE(arrived.rows.empty());
    const int key = arrived.Field(std::string(y.table) == "GrpUser" ? "CODIGO" : "CCODIGO");
    const int field = arrived.Field(y.field);
    ASSERT_TRUE(key >= 0 && field >= 0);
    const std::string code = origin.rows[0][origin.Field(arrived.fields[key].name)];
    const auto row = std::find_if(arrived.rows.begin(), arrived.rows.end(),
                                  [&](const auto& r) { return r[key] == code; });
    ASSERT_NE(row, arrived.rows.end()) << code;
    EXPECT_EQ((*row)[field], "T");
  }
  const TableValues rounded = ReadTableValues(layout.destination + "\\DBF01\\Clientes.dbf");
  ASSERT_TRUE(rounded.opened && !rounded.rows.empty());
  EXPECT_EQ(rounded.rows[0][rounded.Field(amount)], "12.35");
  const std::string counted = "Empresa 1: Clientes.dbf, campo " + amount + ": 1 número redondeado";
  EXPECT_TRUE(std::any_of(run.boxes.begin(), run.boxes.end(), [&](const std::string& box) {
    return box.find(counted) != std::string::npos;
  })) << ::testing::PrintToString(run.boxes);
}

// The first field of the type that the two tables hold at the same position under the same name
// ("" when none): what a copy by position reads into a field of its own kind.
std::string SamePositionField(const std::string& origin, const std::string& destination,
                              char type) {
  const std::string from = Read(origin), to = Read(destination);
  const std::vector<size_t> held = Descriptors(from), wanted = Descriptors(to);
  for (size_t i = 0; i < held.size() && i < wanted.size(); ++i) {
    const std::string name(from.c_str() + held[i]);
    if (from[held[i] + 11] == type && to[wanted[i] + 11] == type &&
        name == std::string(to.c_str() + wanted[i])) {
      return name;
    }
  }
  return {};
}

// A level-7 origin, whose master files are copied by position: a number that is not one (stars)
// is said with its field and record, its table listed and left empty, no marker, never read as 0.
TEST(DamagedOrigin, ALevelSevenCopyByPositionReadsItsValuesExactly) {
  base::testing::ScratchFolder folder;
  const RunLayout layout = LayOut(folder.path(), "ORG-L7", OwnFolder());
  const std::string origin = layout.origin + "\\DBF\\";
  const std::string templates = layout.destination + "\\DBF\\";
  const std::string number =
      SamePositionField(origin + "Articulo.dbf", templates + "Articulo.dbf", 'N');
  ASSERT_FALSE(number.empty());
  ASSERT_GE(LiveRecords(origin + "Articulo.dbf"), 1);
  HoldInFirstRecord(origin + "Articulo.dbf", number, "********");

  const AttendedRun run = RunBrelkoChecked(layout);
  ASSERT_TRUE(run.started) << BrelkoCommand(layout);
  EXPECT_FALSE(xb::FileExists(layout.destination + "\\EXE\\Correcto.txt"));
  const std::string cause = "no se ha podido actualizar: el campo " + number +
                            " del registro 1 guarda \"********\", que no es un número";
  ASSERT_FALSE(run.boxes.empty());
  EXPECT_EQ(std::count_if(run.boxes.begin(), run.boxes.end(),
                          [&](const std::string& box) {
                            return box.starts_with(controls::AlertText("La tabla Articulo.dbf")) &&
                                   box.find(controls::AlertText(cause)) != std::string::npos;
                          }),
            1)
      << ::testing::PrintToString(run.boxes);
  EXPECT_NE(run.boxes.back().find("Articulo.dbf ("), std::string::npos) << run.boxes.back();
  const std::string company = layout.destination + "\\" +
                              (xb::FolderExists(layout.destination + "\\DBF01") ? "DBF01" : "DBF");
  EXPECT_EQ(LiveRecords(company + "\\Articulo.dbf"), 0);
}

// An origin whose stock history holds a date that is not one, in every company: the table is said
// once per company and listed, and arrives empty, whatever the other steps of the company wrote
// into it after its own step skipped it (on a 2005 origin the stock step adds its cost rows to
// it); no marker is written.
TEST(DamagedOrigin, AStockHistoryThatIsNotConvertedArrivesEmpty) {
  base::testing::ScratchFolder folder;
  const RunLayout layout = LayOut(folder.path(), "ORG-2005", OwnFolder());
  // ORG-2005's companies " 1" and "02", by folder and by the code the boxes give.
  const std::vector<std::pair<std::string, std::string>> companies = {{"DBF01", "1"},
                                                                      {"DBF02", "02"}};
  for (const auto& [company, code] : companies) {
    const std::string history = layout.origin + "\\" + company + "\\HistMovi.dbf";
    ASSERT_GE(LiveRecords(history), 2) << history;
    HoldInFirstRecord(history, "DFECHA", "2012AB10");
  }

  const AttendedRun run = RunBrelkoChecked(layout);
  ASSERT_TRUE(run.started);
  EXPECT_FALSE(xb::FileExists(layout.destination + "\\EXE\\Correcto.txt"));
  ASSERT_FALSE(run.boxes.empty());
  for (const auto& [company, code] : companies) {
    SCOPED_TRACE(company);
    EXPECT_EQ(LiveRecords(layout.destination + "\\" + company + "\\HistMovi.dbf"), 0);
    const std::string said = "Histmovi.dbf de la empresa " + code + " no se ha podido actualizar";
    EXPECT_EQ(std::count_if(run.boxes.begin(), run.boxes.end(),
                            [&](const std::string& box) {
                              return box.find(said) != std::string::npos &&
                                     box.find("No se actualiza esta tabla") != std::string::npos;
                            }),
              1)
        << ::testing::PrintToString(run.boxes);
  }
  EXPECT_NE(run.boxes.back().find("Histmovi.dbf ("), std::string::npos) << run.boxes.back();
}

// The runner answers the runtime error window too ("No enviar", then the box that follows), so
// that an unattended run that meets an error ends at once: here Tamblor on a destination whose
// company list is damaged (Brelko refuses such a destination before it starts).
TEST(DamagedOrigin, TheRunnerAnswersTheRuntimeErrorWindow) {
  // A desktop no earlier run of this program has used: the error window's run needs one whose
  // process was not started for, and left by, a program that ended in the middle of its work.
  const OwnDesktop fresh("E");
  ASSERT_EQ(fresh.fault(), "");
  base::testing::ScratchFolder folder;
  const RunLayout layout = LayOut(folder.path(), "ORG-2012", OwnFolder());
  const std::string list = layout.destination + "\\DBF\\Empresa.dbf";
  std::string bytes = Read(list);
  std::fill(bytes.begin(), bytes.begin() + 32, '\x5A');
  Write(list, bytes);

  const std::string exe = layout.destination + "\\EXE";
  const AttendedRun run = RunAttended("\"" + exe + "\\Tamblor.exe\" \"" + exe + "\" /V",
                                      {.limit = std::chrono::seconds(60)});
  ASSERT_TRUE(run.started);
  EXPECT_TRUE(run.finished) << "windows seen: " << ::testing::PrintToString(run.other_windows);
  EXPECT_EQ(run.exit_code, 1u);
  ASSERT_EQ(run.error_windows.size(), 1u) << ::testing::PrintToString(run.other_windows);
  EXPECT_NE(run.error_windows[0].find("DBFCDX/1012"), std::string::npos) << run.error_windows[0];
  EXPECT_NE(run.error_windows[0].find("Empresa.dbf"), std::string::npos) << run.error_windows[0];
  EXPECT_EQ(run.boxes, (std::vector<std::string>{"Operación cancelada"}));
}

}  // namespace
}  // namespace end_to_end
