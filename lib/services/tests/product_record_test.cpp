// The product record behind the base's link: empty in the update programs (every reader takes
// its path for a missing record), seen by the error report's texts once stored.
#include <gtest/gtest.h>

#include "base/product_info.h"
#include "base/testing/base_test.h"
#include "services/panel_link.h"
#include "services/product_record.h"

namespace {

class ProductRecordTest : public base::testing::BaseTest {
 protected:
  ProductRecordTest() : previous_(kit::Seam<base::ProductRecordLink>::Install(nullptr)) {
    services::InstallProductRecordLink();
    services::RegisterPanelFunctions(xb::Functions());
    services::_OPRODUCTINFO(std::nullopt);
  }
  ~ProductRecordTest() override {
    services::_OPRODUCTINFO(std::nullopt);
    kit::Seam<base::ProductRecordLink>::Install(previous_);
  }
  base::ProductRecordLink* previous_;
};

TEST_F(ProductRecordTest, WithoutARecordTheReadersTakeTheirEmptyPath) {
  EXPECT_TRUE(services::ProductRecordLinkInstalled());
  EXPECT_FALSE(services::_OPRODUCTINFO().has_value());
  EXPECT_FALSE(base::ProductRecordNow().has_value());
  const base::ProductTexts texts = base::_AINFO();
  EXPECT_EQ(texts.name + texts.line + texts.version, "");
  EXPECT_EQ(xb::Functions().Call("QZCC_SENDHWND", {xb::Value(true)}), xb::Value(false));
}

TEST_F(ProductRecordTest, AStoredRecordReachesTheErrorReportTexts) {
  services::_OPRODUCTINFO(
      base::ProductRecord{.nAnno = 8, .nRelease = 6, .nProcessID = 99, .product_name = "Wendric"});
  ASSERT_TRUE(base::ProductRecordNow().has_value());
  EXPECT_EQ(base::ProductRecordNow()->nProcessID, 99);
  const base::ProductTexts texts = base::_AINFO();
  EXPECT_EQ(texts.name, "Wendric");
  EXPECT_EQ(texts.version, "2012.06");
  services::_OPRODUCTINFO(base::ProductRecord{});  // an empty record is a record too
  EXPECT_TRUE(base::ProductRecordNow().has_value());
}

}  // namespace
