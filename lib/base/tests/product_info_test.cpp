// The product's caption texts and the version of the installation's version table.
#include "base/product_info.h"

#include <gtest/gtest.h>

#include "base/table_access.h"
#include "base/testing/base_test.h"

namespace base {
namespace {

using testing::BaseTest;

// Each test runs with the current folder set to EXE inside the scratch folder, so the relative
// paths ..\EMP and ..\DBF resolve to the sibling folders made here.
class ProductInfoTest : public BaseTest {
 protected:
  // The old folder is read in the initialiser, before the body changes it.
  ProductInfoTest() : saved_folder_(xb::CurrentFolder()) {
    for (const char* sub : {"EXE", "DBF", "EMP"}) EXPECT_TRUE(xb::MakeFolder(folder_ / sub));
    EXPECT_TRUE(xb::SetCurrentFolder(folder_ / "EXE"));
  }
  // Runs before the base class is destroyed, so the process has already left the scratch folder
  // when folder_ goes.
  ~ProductInfoTest() override { (void)xb::SetCurrentFolder(saved_folder_); }

  // A version table in the folder ("DBF" or "EMP"), with one record holding `version` unless
  // `records` is 0.
  void MakeVersion(const std::string& sub, const std::string& version, int records = 1) {
    const std::string path = folder_ / (sub + "\\Version.dbf");
    MakeTable(path, {{"VERSION", 'C', 6}, {"RELEASE", 'C', 2}}, records);
    if (records == 0) return;
    // An exclusive open lets the field be written without taking a record lock first.
    ASSERT_TRUE(LNETUSE(path, {.exclusive = true}));
    xb::Areas().Current().FieldPut(1, version);
    xb::Areas().Current().Close();
  }

  std::string saved_folder_;
};

TEST_F(ProductInfoTest, VersionComesFromTheFirstVersionTableFound) {
  // The text fills all six characters of VERSION, so a blank has to be removed at both ends.
  MakeVersion("DBF", " 2012 ");
  EXPECT_EQ(CVERSIONEX(), "2012") << "trimmed";
  // The DBF table still holds 2012, so the answer depends on search order alone.
  MakeVersion("EMP", "2013");
  EXPECT_EQ(CVERSIONEX(), "2013") << "..\\EMP is looked at before ..\\DBF";
  EXPECT_TRUE(boxes_.shown().empty());
  EXPECT_FALSE(xb::Areas().SelectAlias("Version")) << "the table is closed again";
}

TEST_F(ProductInfoTest, VersionIsEmptyWithoutATableOrARecord) {
  EXPECT_EQ(CVERSIONEX(), "") << "no table anywhere";
  MakeVersion("DBF", "", 0);
  EXPECT_EQ(CVERSIONEX(), "") << "a table without records";
}

// Answers with whatever the test last put in `record`, which starts out empty.
class ScriptedRecord final : public ProductRecordLink {
 public:
  std::optional<ProductRecord> Record() const override { return record; }
  std::optional<ProductRecord> record;
};

TEST_F(ProductInfoTest, CaptionTextsComeFromTheProductRecord) {
  ScriptedRecord link;
  // Declared after `link`, so the override is undone before the object it points to is destroyed.
  const kit::ScopedOverride<ProductRecordLink> installed(link);
  EXPECT_FALSE(ProductRecordNow().has_value());
  const ProductTexts none = _AINFO();
  EXPECT_EQ(none.name + none.line + none.version, "") << "no record: empty texts";

  // The year counts from 2004 (8 gives 2012, 0 gives 2004) and the release is padded to two digits
  // (6 gives "06"). The student flag changes the line only together with the educational one, as
  // the last case shows.
  const struct {
    bool educational, student;
    int year, release;
    const char* line;
    const char* version;
  } cases[] = {{false, false, 8, 6, "Profesional", "2012.06"},
               {true, false, 8, 12, "Profesional Educativa.", "2012.12"},
               {true, true, 0, 1, "Profesional Educativa alumno.", "2004.01"},
               {false, true, 8, 6, "Profesional", "2012.06"}};
  for (const auto& c : cases) {
    link.record = ProductRecord{.nAnno = c.year,
                                .nRelease = c.release,
                                .product_name = "Wendric",
                                .edition_name = "Profesional",
                                .educational = c.educational,
                                .student = c.student};
    const ProductTexts texts = _AINFO();
    EXPECT_EQ(texts.name, "Wendric");
    EXPECT_EQ(texts.line, c.line);
    EXPECT_EQ(texts.version, c.version);
  }
  // The call by name returns name, line and version in that order; `link` still holds the last
  // case, so index 1 is the plain line.
  const xb::Value list = xb::Functions().Call("_AINFO", {});
  ASSERT_TRUE(list.IsArray());
  ASSERT_EQ(list.AsArray()->size(), 3u);
  EXPECT_EQ((*list.AsArray())[1].AsText(), "Profesional");
}

TEST_F(ProductInfoTest, WithoutAnInstalledLinkThereIsNoRecord) {
  EXPECT_FALSE(ProductRecordNow().has_value());
  // Without a link the list keeps its three places, each an empty text, so callers can index it
  // unchecked.
  const xb::Value list = xb::Functions().Call("_AINFO", {});
  ASSERT_TRUE(list.IsArray());
  ASSERT_EQ(list.AsArray()->size(), 3u);
  for (const xb::Value& text : *list.AsArray()) EXPECT_EQ(text.AsText(), "");
}

}  // namespace
}  // namespace base
