// A column browse saved with its columns and read back, directly and through its file; a browse
// of the editing class keeps its class.
#include <gtest/gtest.h>

#include <filesystem>

#include "browse_test_support.h"
#include "controls/tcbrowse.h"
#include "controls/tqzbrowse.h"
#include "window/window_persistence.h"

namespace {

using browse_test::BrowseTest;
using controls::TCBrowse;
using stock::TCColumn;

// Builds one sample browse with two columns and checks that its saved form gives the same columns
// back, once from the string Save returns and once from a file. Make creates the sample for either
// browse class and ExpectSampleColumns holds the facts expected of it, so a change to one needs
// the same change in the other.
class BrowsePersistenceTest : public BrowseTest {
 protected:
  template <class T>
  std::shared_ptr<T> Make() {
    controls::BrowseArgs a;
    a.nRow = 10;
    a.nCol = 20;
    a.nWidth = 300;
    a.nHeight = 150;
    a.lPixel = true;
    a.oWnd = host_.get();
    auto brw = T::New(a);
    brw->cVarName = "oBrwArticulos";
    // This column sets neither alignment nor editing, which lets ExpectSampleColumns tell an unset
    // alignment from one that was stored as a value.
    brw->AddColumn(TCColumn::New({.cHeading = "Código", .cPicture = "@!", .nWidth = 60}));
    auto price = TCColumn::New({.cHeading = "Precio",
                                .nAlign = stock::kColumnRight,
                                .nWidth = 80,
                                .lEdit = true,
                                .cMsg = "Precio de venta"});
    price->cFooting = "Total";
    price->cOrder = "PRECIO";
    brw->AddColumn(price);
    return brw;
  }
  window::testing::HostWindow host_{browse_test::kHostArgs};

  // The columns of a browse read back, as the facts the test compares.
  static void ExpectSampleColumns(const TCBrowse& brw) {
    // A failed ASSERT returns from this helper only, not from the calling test; it is here to
    // protect the two indexed reads below.
    ASSERT_EQ(brw.aColumns.size(), 2u);
    const TCColumn& code = *brw.aColumns[0];
    const TCColumn& price = *brw.aColumns[1];
    EXPECT_EQ(code.cHeading, "Código");
    EXPECT_EQ(code.cPicture, "@!");
    EXPECT_EQ(code.nWidth, 60);
    EXPECT_FALSE(code.nAlign.has_value()) << "no alignment of its own stays so";
    EXPECT_FALSE(code.lEdit);
    EXPECT_EQ(price.cHeading, "Precio");
    EXPECT_EQ(price.cFooting, "Total");
    EXPECT_EQ(price.cOrder, "PRECIO");
    EXPECT_EQ(price.cMsg, "Precio de venta");
    EXPECT_EQ(price.nAlign, stock::kColumnRight);
    EXPECT_EQ(price.nWidth, 80);
    EXPECT_TRUE(price.lEdit);
    EXPECT_EQ(brw.aColSizes, (std::vector<int>{60, 80})) << "the widths follow the columns";
  }
};

TEST_F(BrowsePersistenceTest, ABrowseReadsBackWithItsColumnsAndPlace) {
  const auto brw = Make<TCBrowse>();
  const std::string record = brw->Save();
  // OREAD gets the record without its first three characters. The view points into record, which
  // therefore has to stay alive during the call, and the cast gives null if another class comes
  // back.
  const auto back =
      std::dynamic_pointer_cast<TCBrowse>(window::OREAD(std::string_view(record).substr(3)));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->ClassName(), "TCBROWSE");
  EXPECT_EQ(back->cVarName, "oBrwArticulos");
  EXPECT_EQ(back->nTop, 10);
  EXPECT_EQ(back->nLeft, 20);
  EXPECT_EQ(back->nWidth(), 300);
  EXPECT_EQ(back->nHeight(), 150);
  ExpectSampleColumns(*back);
  // The dump names the columns as nested objects.
  const std::string text = brw->SaveToText();
  EXPECT_NE(text.find(" ::aColumns = Array( 2 )"), std::string::npos) << text;
  EXPECT_NE(text.find("OBJECT ::noname AS TCcolumn"), std::string::npos) << text;
}

TEST_F(BrowsePersistenceTest, TheEditingBrowseKeepsItsClassThroughAFile) {
  const auto brw = Make<controls::TQZBrowse>();
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / "browse_persistence_test";
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "articulos.ffm").string();
  ASSERT_TRUE(brw->SaveFile(file));
  // ReadFile hands back a separate object and is compared with the sample, not with brw. A file
  // restored as a plain TCBrowse would fail this cast.
  const auto back = std::dynamic_pointer_cast<controls::TQZBrowse>(brw->ReadFile(file));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->ClassName(), "TQZBROWSE");
  ExpectSampleColumns(*back);
  // A file that does not exist gives null, not an exception.
  EXPECT_EQ(brw->ReadFile((dir / "no_existe.ffm").string()), nullptr);
  std::filesystem::remove_all(dir);
}

}  // namespace
