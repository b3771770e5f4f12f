/*
 * Prepares the folders and state a conversion test runs on, and reads back the tables it leaves. A
 * named installation is built once and shared by the tests of the program, while the destination
 * tables a test lists are copied into folders of its own. From has to come first, since it fills
 * the state and the folders that the other preparing methods use. The origin stays the shared
 * build until OwnOrigin replaces it with a private copy. The readers open a table by its path,
 * walk it in record order and close it again.
 */
#include "master_test.h"

#include <map>
#include <memory>

#include "install_builder/builder.h"
#include "xbase/area_guard.h"
#include "xbase/collation.h"
#include "xbase/settings.h"
#include "xbase/text_functions.h"

namespace migration::testing {
namespace {

// The built installations, under one folder that lives as long as the test program.
struct Built {
  base::testing::ScratchFolder folder;
  // Keyed by name alone: two descriptions with the same name share whichever was built first, so a
  // changed description needs a name of its own.
  std::map<std::string, std::string> roots;
};

// The static local is made on the first call and destroyed at program exit, so the roots handed
// out stay valid across tests.
Built& Installations() {
  static Built built;
  return built;
}

void CopyTable(const std::string& from_folder, const std::string& to_folder,
               const std::string& name) {
  for (const char* extension : {".dbf", ".cdx", ".fpt"}) {
    const std::string from = from_folder + "\\" + name + extension;
    if (xb::FileExists(from)) {
      EXPECT_TRUE(xb::CopyFileTo(from, to_folder + "\\" + name + extension).ok()) << from;
    } else {
      // Reached when a file is absent, and fails only for the .dbf: a table may have no index or
      // memo file.
      EXPECT_NE(std::string_view(extension), ".dbf") << from;
    }
  }
}

// Opens the table read-only in a free area in natural order; nullptr when it does not open.
xb::WorkArea* Read(const std::string& path) {
  xb::WorkArea& area = xb::Areas().Area(xb::Areas().FirstFree());
  EXPECT_TRUE(area.Use(path, {.alias = "READING", .shared = true, .read_only = true})) << path;
  if (!area.Used()) return nullptr;
  // Order 0 is the natural record order; with a tag in control the expected lists would follow its
  // key, and a FOR condition could hide records.
  xb::OrderSetFocus(area, 0);
  return &area;
}

}  // namespace

// Deleted records are hidden for the whole test, which is what limits the readers to visible ones.
// The earlier setting is kept for the destructor to put back.
MasterTest::MasterTest() {
  ResetState();
  ClearSkippedSteps();
  previous_deleted_ = xb::settings::SetDeleted(true);
}

MasterTest::~MasterTest() {
  xb::settings::SetDeleted(previous_deleted_);
  ClearSkippedSteps();
  ResetState();
}

std::string MasterTest::Installation(const install_builder::Description& description) {
  Built& built = Installations();
  auto found = built.roots.find(description.name);
  if (found != built.roots.end()) return found->second;
  const std::string root = built.folder / description.name;
  install_builder::Build(description, root);
  // Recorded only after Build returns, so a build that throws leaves no root behind for later
  // tests to pick up.
  built.roots[description.name] = root;
  return root;
}

install_builder::Description MasterTest::Named(const std::string& name, bool oem) {
  install_builder::Description description = install_builder::NamedInstallation(name);
  if (oem) {
    description.oem_texts = true;
    // The name is the key of the built installations and also their folder; without the suffix,
    // the OEM and plain variants would share one build.
    description.name += "-OEM";
  }
  return description;
}

// Only the destination is copied. The origin folder points straight into the shared build, so a
// test that writes to its origin must call OwnOrigin first.
void MasterTest::From(const install_builder::Description& description,
                      const std::vector<std::string>& company_tables,
                      const std::vector<std::string>& installation_tables) {
  const std::string origin_root = Installation(description);
  const std::string destination_root = Installation(Named("DEST"));
  State().origin_level = description.level;
  State().lOrigenTpv = description.edition == install_builder::Edition::kPointOfSale;
  State().origin_root = origin_root;
  State().destination_root = folder_ / "DEST";
  std::string origin_data = origin_root;
  // The data folder depends on the level: level 7 adds \DBF to the root, level 9 adds the first
  // company's folder, and other levels use the root as it is. A level 9 description without
  // companies throws at this point.
  if (description.level == 7) origin_data += "\\DBF";
  if (description.level == 9) {
    origin_data += "\\" + install_builder::CompanyFolderName(description.companies.at(0).code);
  }
  // In order: the destination company folder, the origin and the installation's templates. The
  // first and last lie under this test's DEST folder, which is therefore made before them.
  folders_ = {folder_ / "DEST\\DBF01", origin_data, folder_ / "DEST\\DBF"};
  ASSERT_TRUE(xb::MakeFolder(folder_ / "DEST"));
  ASSERT_TRUE(xb::MakeFolder(folders_.destination));
  ASSERT_TRUE(xb::MakeFolder(folders_.templates));
  for (const std::string& table : company_tables) {
    CopyTable(destination_root + "\\DBF01", folders_.destination, table);
  }
  for (const std::string& table : installation_tables) {
    CopyTable(destination_root + "\\DBF", folders_.templates, table);
  }
}

void MasterTest::FromTemplate(const std::string& table) {
  CopyTable(Installation(Named("DEST")) + "\\DBF", folders_.destination, table);
}

void MasterTest::OwnOrigin(const std::vector<std::string>& tables) {
  const std::string own = folder_ / "ORIGEN";
  ASSERT_TRUE(xb::MakeFolder(own));
  // Copies from the current origin before the folder is switched below. Afterwards the origin
  // holds just the listed tables, so a conversion no longer finds the others there.
  for (const std::string& table : tables) CopyTable(folders_.origin, own, table);
  folders_.origin = own;
}

void MasterTest::AddRow(const std::string& path,
                        const std::vector<std::pair<std::string, xb::Value>>& fields) {
  xb::AreaGuard keep;
  xb::WorkArea& area = xb::Areas().Area(xb::Areas().FirstFree());
  // Opened for exclusive use, so the table must not be open in another area. Fields not given keep
  // the blank values of the appended record.
  ASSERT_TRUE(area.Use(path, {.alias = "ADDING", .shared = false})) << path;
  ASSERT_TRUE(area.AppendBlank());
  for (const auto& [field, value] : fields) {
    EXPECT_TRUE(area.FieldPut(area.FieldPos(field), value)) << field;
  }
  ASSERT_TRUE(area.Close());
}

// The template's body is in this file, so it is usable only from here; tests go through Texts,
// Numbers and Flags. Those name T explicitly because it cannot be deduced from a lambda.
template <typename T>
std::vector<T> MasterTest::Column(const std::string& path, std::string_view field,
                                  T (*convert)(const xb::Value&)) {
  std::vector<T> values;
  xb::AreaGuard keep;
  xb::WorkArea* area = Read(path);
  if (!area) return values;
  const int pos = area->FieldPos(field);
  EXPECT_NE(pos, 0) << field;
  // An unknown field has position 0 and skips the walk: the test has already failed above, and the
  // caller gets an empty list.
  for (area->GoTop(); pos && !area->Eof(); area->Skip())
    values.push_back(convert(area->FieldGet(pos)));
  area->Close();
  return values;
}

std::vector<std::string> MasterTest::Texts(const std::string& path, std::string_view field) {
  return Column<std::string>(path, field, [](const xb::Value& v) { return xb::RTrim(v.TextOr()); });
}

std::vector<double> MasterTest::Numbers(const std::string& path, std::string_view field) {
  // A value that is not a number reads as -1, which keeps it apart from a stored 0.
  return Column<double>(path, field, [](const xb::Value& v) { return v.NumberOr(-1); });
}

std::vector<bool> MasterTest::Flags(const std::string& path, std::string_view field) {
  return Column<bool>(path, field, [](const xb::Value& v) { return v.IsTrue(); });
}

xb::Value MasterTest::ValueWhere(const std::string& path, std::string_view key_field,
                                 std::string_view key, std::string_view field) {
  xb::AreaGuard keep;
  xb::WorkArea* area = Read(path);
  if (!area) return {};
  const int key_pos = area->FieldPos(key_field);
  const int pos = area->FieldPos(field);
  EXPECT_NE(key_pos, 0) << key_field;
  EXPECT_NE(pos, 0) << field;
  xb::Value value;
  for (area->GoTop(); key_pos && pos && !area->Eof(); area->Skip()) {
    // The table's key is trimmed but the one passed in is not, so "000017" matches a padded field
    // while "000017 " would match nothing.
    if (xb::AllTrim(area->FieldGet(key_pos).TextOr()) == key) {
      value = area->FieldGet(pos);
      break;
    }
  }
  area->Close();
  // The value stays nil when no record matched, so a missing key fails here instead of passing as
  // a blank field.
  EXPECT_FALSE(value.IsNil()) << path << ": no " << key;
  return value;
}

bool MasterTest::HasField(const std::string& path, std::string_view field) {
  xb::AreaGuard keep;
  xb::WorkArea* area = Read(path);
  if (!area) return false;
  const bool has = area->FieldPos(field) != 0;
  area->Close();
  return has;
}

int MasterTest::Count(const std::string& path) {
  xb::AreaGuard keep;
  xb::WorkArea* area = Read(path);
  // -1 tells a table that did not open from an empty one, which counts 0.
  if (!area) return -1;
  int count = 0;
  // Counted by walking, so that deleted records, hidden by the constructor's setting, are left
  // out.
  for (area->GoTop(); !area->Eof(); area->Skip()) ++count;
  area->Close();
  return count;
}

std::vector<xb::OrderInfo> MasterTest::Tags(const std::string& path) {
  std::vector<xb::OrderInfo> tags;
  xb::AreaGuard keep;
  xb::WorkArea* area = Read(path);
  // The list is empty here as it is for a table without tags, but in this case Read has already
  // failed the test.
  if (!area) return tags;
  tags = xb::OrderList(*area);
  area->Close();
  return tags;
}

}  // namespace migration::testing

namespace migration::testing {

void MasterTest::ExpectTags(const std::string& path, const std::vector<TagSpec>& expected) {
  const std::vector<xb::OrderInfo> tags = Tags(path);
  // Stops on a different number of tags, since the loop indexes both lists by the same position.
  ASSERT_EQ(tags.size(), expected.size()) << path;
  for (size_t i = 0; i < tags.size(); ++i) {
    // Only the name is upper-cased before comparing: an expected "cTempDi1" matches the tag
    // CTEMPDI1, while key and FOR texts must match letter for letter.
    EXPECT_EQ(tags[i].name, xb::AsciiUpperText(expected[i].name)) << path;
    EXPECT_EQ(tags[i].key, expected[i].key) << path << " " << tags[i].name;
    EXPECT_EQ(tags[i].for_text, expected[i].for_text) << path << " " << tags[i].name;
    EXPECT_EQ(tags[i].unique, expected[i].unique) << path << " " << tags[i].name;
  }
}

}  // namespace migration::testing
