// The pairing of a filled table's records with the origin records they came from, on the tables
// of the step's context whichever work area is selected.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "master_test.h"
#include "migration/master_conditions.h"
#include "migration/table_fills.h"
#include "xbase/text_functions.h"

namespace migration {
namespace {

using testing::MasterTest;

class FilledRecordsTest : public MasterTest {
 protected:
  FilledRecordsTest() {
    From(Named("ORG-2012"), {"Agentes"});
    EXPECT_TRUE(origin_.Use(Orig("Agentes.dbf"),
                            {.alias = "AgentesAnt", .shared = true, .read_only = true}));
    EXPECT_TRUE(filled_.Use(Dest("Agentes.dbf"), {.alias = "Agentes", .shared = false}));
    EXPECT_TRUE(filled_.Zap());
    EXPECT_TRUE(AppendByName(filled_, origin_));
  }
  ~FilledRecordsTest() override {
    origin_.Close();
    filled_.Close();
  }

  // The codes of the filled and origin records the walk pairs.
  std::vector<std::string> Pairs(const StepContext& context) {
    std::vector<std::string> pairs;
    ForEachFilledRecord(context, [&](xb::WorkArea& filled, xb::WorkArea& origin) {
      EXPECT_EQ(&filled, &filled_);
      pairs.push_back(xb::RTrim(filled.FieldGet(filled.FieldPos("CCODAGE")).TextOr()) + "=" +
                      xb::RTrim(origin.FieldGet(origin.FieldPos("CCODAGE")).TextOr()));
    });
    return pairs;
  }

  xb::WorkArea& origin_ = xb::Areas().Area(1);
  xb::WorkArea& filled_ = xb::Areas().Area(2);
};

TEST_F(FilledRecordsTest, PairsTheContextsTablesWithAnotherTableSelected) {
  const std::vector<std::string> codes = Texts(Orig("Agentes.dbf"), "CCODAGE");
  ASSERT_FALSE(codes.empty());
  xb::Areas().Select(origin_.number());
  StepContext context = Context();
  context.destination = &filled_;
  context.origin = &origin_;
  std::vector<std::string> expected;
  for (const std::string& code : codes) expected.push_back(code + "=" + code);
  EXPECT_EQ(Pairs(context), expected);
}

TEST_F(FilledRecordsTest, NothingWhenTheStepOpenedNoOrigin) {
  StepContext context = Context();
  context.destination = &filled_;
  EXPECT_TRUE(Pairs(context).empty());
}

}  // namespace
}  // namespace migration
