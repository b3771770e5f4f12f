// The seed tables: records with accented names, memos of one and of several blocks, deleted
// records, and tags on texts, numbers, dates, logicals, FOR conditions, unique and descending.
#include "seed_tables.h"

#include <stdexcept>
#include <string_view>
#include <vector>

#include "xbase/cdx_orders.h"
#include "xbase/date_functions.h"
#include "xbase/dbf_table.h"
#include "xbase/file_path.h"
#include "xbase/file_services.h"
#include "xbase/work_area.h"

namespace xb::fuzz {
namespace {

// One index tag to create; an empty for_text stands for a tag without a FOR condition.
struct Tag {
  const char* name;
  const char* key;
  const char* for_text;
  bool unique;
  bool descending;
};

// Turns a refused engine step into an exception, so a half-built seed table is never returned as a
// good one.
void Require(bool ok, std::string_view what) {
  if (!ok) throw std::runtime_error("seed table: " + std::string(what));
}

// A missing file gives empty bytes, as for the memo file of a shape without memo fields; a file
// that exists but can't be read throws.
std::string ReadOrEmpty(const std::string& path) {
  std::string bytes;
  if (!FileExists(path)) return bytes;
  Require(ReadWholeFile(path, &bytes).ok(), "reading " + path);
  return bytes;
}

void Put(WorkArea& area, int field, const Value& value) {
  Require(area.FieldPut(field, value), "storing a field");
}

// Customers: CODIGO C6, NOMBRE C20, IMPORTE N10.2, FECHA D, ACTIVO L, NOTAS M, FOTO M.
void FillCustomers(WorkArea& area) {
  // Eight names for twelve records: the first four come round again, which gives the NOMBRE tag
  // duplicate keys.
  const char* names[] = {
      "Pe\xF1"
      "a Ib\xE1\xF1"
      "ez",
      "\xC1lvarez",
      "C\xE1"
      "ceres",
      "Ceuta",
      "Nu\xF1"
      "ez",
      "Gu\xFB"
      "ell",
      "Zamora",
      "\xE9"
      "xito"};
  for (int i = 0; i < 12; ++i) {
    Require(area.AppendBlank(), "appending");
    // 7 and 12 share no factor, so each code from C1000 to C1011 appears once but out of order
    // (1000, 1007, 1002, ...). The unique CODIGO tag therefore meets no duplicates.
    Put(area, 1, Value(std::string("C") + std::to_string(1000 + (i * 7) % 12)));
    Put(area, 2, Value(names[i % 8]));
    Put(area, 3, Value(i * 12.5 - 40));
    Put(area, 4, Value(MakeDate(2010, 6, 20 + i)));
    Put(area, 5, Value(i % 3 != 0));
    if (i % 2 == 0) Put(area, 6, Value::Memo("Nota " + std::to_string(i) + "\r\n\xF1"));
    if (i == 5) Put(area, 7, Value::Memo(std::string(300, '\xAB')));  // several blocks
    // Marks the records of i = 4 and i = 9, which the FOR condition of the FECHA tag then leaves
    // out.
    if (i % 5 == 4) Require(area.Delete(), "deleting");
  }
}

// Articles: REF C8, PRECIO N12.4, ALTA D, BAJA L; many records for a tree of several levels.
void FillArticles(WorkArea& area) {
  for (int i = 0; i < 160; ++i) {
    Require(area.AppendBlank(), "appending");
    // 37 and 160 share no factor, so the references R100000 to R100159 each appear once, in
    // scattered order.
    Put(area, 1, Value("R" + std::to_string(100000 + (i * 37) % 160)));
    // Prices run from -3 to 7 in quarters, which a double holds exactly. Only 41 values serve 160
    // records, so keys repeat, and those of zero or less fall outside the PRECIO tag's condition.
    Put(area, 2, Value(static_cast<double>((i * 13) % 41) / 4.0 - 3));
    // Every ninth record keeps an empty date, so the ALTA keys include blanks. Days stop at 28 to
    // be valid in any month.
    if (i % 9 != 0) Put(area, 3, Value(MakeDate(2009 + i % 4, 1 + i % 12, 1 + i % 28)));
    Put(area, 4, Value(i % 4 == 0));
  }
}

}  // namespace

TableFiles WriteSeedTable(const std::string& folder, const std::string& name, int shape) {
  const std::string path = PathJoin(folder, name + ".dbf");
  std::vector<DbfFieldSpec> fields;
  std::vector<Tag> tags;
  switch (shape) {
    case 0:
      fields = {{"CODIGO", 'C', 6, 0}, {"NOMBRE", 'C', 20, 0}, {"IMPORTE", 'N', 10, 2},
                {"FECHA", 'D', 8, 0},  {"ACTIVO", 'L', 1, 0},  {"NOTAS", 'M', 10, 0},
                {"FOTO", 'M', 10, 0}};
      tags = {{"CODIGO", "CODIGO", "", true, false},
              {"NOMBRE", "UPPER(NOMBRE)", "", false, false},
              {"IMPORTE", "IMPORTE", "", false, true},
              {"FECHA", "DTOS(FECHA)+CODIGO", ".NOT. DELETED()", false, false},
              {"ACTIVO", "ACTIVO", "", false, false}};
      break;
    case 1:
      fields = {
          {"REF", 'C', 8, 0}, {"PRECIO", 'N', 12, 4}, {"ALTA", 'D', 8, 0}, {"BAJA", 'L', 1, 0}};
      tags = {{"REF", "REF", "", false, false},
              {"ALTA", "ALTA", "", false, false},
              {"RECIENTE", "REF+DESCEND(DTOS(ALTA))", "", false, false},
              {"PRECIO", "PRECIO", "PRECIO > 0", false, true}};
      break;
    // Any other shape number lands here too; no fill step follows for it, so its tag is built over
    // an empty table.
    default:
      fields = {{"CLAVE", 'C', 4, 0}, {"TEXTO", 'M', 10, 0}};
      tags = {{"CLAVE", "CLAVE", "", false, false}};
      break;
  }
  Require(DbfTable::Create(path, fields), "creating " + path);
  AreaSet& areas = Areas();
  Require(areas.Use(path, true, {.alias = "FUZZSEED", .shared = false}), "opening " + path);
  WorkArea& area = areas.Current();
  if (shape == 0) FillCustomers(area);
  if (shape == 1) FillArticles(area);
  // Tags come after the records, so each is built from a filled table with its deletion marks
  // already set.
  for (const Tag& t : tags) {
    Require(OrderCreate(area, t.name, t.key,
                        {.for_text = t.for_text, .unique = t.unique, .descending = t.descending}),
            std::string("creating tag ") + t.name);
  }
  // The area is closed before the files are read back, so that the bytes returned are those of the
  // finished table.
  Require(area.Close(), "closing " + path);
  // Drops the four characters of ".dbf", which the path always ends with, to name the index beside
  // it.
  const std::string stem = path.substr(0, path.size() - 4);
  return {ReadOrEmpty(path), ReadOrEmpty(FptPathOf(path)), ReadOrEmpty(stem + ".cdx")};
}

}  // namespace xb::fuzz
