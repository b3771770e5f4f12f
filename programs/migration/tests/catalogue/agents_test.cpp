// Agents on the builder's origins: the previous generation's Vendedor by position, level 7 by
// field, a point-of-sale origin's employees as agents, the tags, the touch description and the
// first till's employee.
#include <gtest/gtest.h>

#include "master_test.h"
#include "migration/master_files.h"
#include "xbase/text_functions.h"

namespace migration {
namespace {

using testing::MasterTest;

// Runs ConvertAgents over installations built from a named origin, then reads back columns of the
// company's Agentes and of the installation's Cajas. Convert places the tables, runs the step and
// checks that nothing was skipped or left open. State() carries the profile and options into the
// step and the employee code lists out of it, so a test sets its flags before calling Convert.
class AgentsTest : public MasterTest {
 protected:
  // Provinc is placed before the step so that province codes can be resolved. A failed ASSERT_TRUE
  // leaves this helper but not the calling test, whose own checks then still run.
  void Convert(const install_builder::Description& origin) {
    From(origin, {"Agentes"}, {"Cajas"});
    FromTemplate("Provinc");
    ASSERT_TRUE(ConvertAgents(Context()));
    EXPECT_TRUE(SkippedSteps().empty());
    EXPECT_EQ(xb::Areas().FirstFree(), 1) << "every table it opened is closed";
  }
};

TEST_F(AgentsTest, PreviousGenerationSellersBecomeAgents) {
  Convert(Named("ORG-L5", true));
  EXPECT_EQ(Texts(Dest("Agentes.dbf"), "CCODAGE"), (std::vector<std::string>{"007", "012"}));
  EXPECT_EQ(Texts(Dest("Agentes.dbf"), "CAPEAGE"),
            (std::vector<std::string>{"Muñoz Ortega", "Sáenz de Ugarte"}))
      << "the OEM texts arrive as ANSI";
  EXPECT_EQ(Texts(Dest("Agentes.dbf"), "CNBRAGE")[0], "Begoña");
  EXPECT_EQ(Texts(Dest("Agentes.dbf"), "CDIRAGE")[0], "Calle Portales, 9");
  EXPECT_EQ(Texts(Dest("Agentes.dbf"), "CPTLAGE")[0], "26001");
  EXPECT_EQ(Texts(Dest("Agentes.dbf"), "CCODPROV"), (std::vector<std::string>{"0026", "0028"}))
      << "a province not found is Madrid's code";
  EXPECT_EQ(Numbers(Dest("Agentes.dbf"), "NCOM1")[0], 5);
  EXPECT_EQ(Numbers(Dest("Agentes.dbf"), "NCOM2")[0], 2.5);
  EXPECT_EQ(Numbers(Dest("Agentes.dbf"), "NIRPFAGE")[0], 15);
  EXPECT_EQ(Texts(Dest("Agentes.dbf"), "CDES_TAC"), Texts(Dest("Agentes.dbf"), "CAPEAGE"));
  EXPECT_EQ(Texts(Inst("Cajas.dbf"), "CCODEMP"), (std::vector<std::string>{"007"}))
      << "the first till takes the first agent";
}

TEST_F(AgentsTest, TagsHaveTheirExactKeys) {
  Convert(Named("ORG-L6"));
  ExpectTags(Dest("Agentes.dbf"), {{"cCodAge", "cCodAge"}, {"cApeAge", "Upper( cApeAge )"}});
}

TEST_F(AgentsTest, LevelSevenCopiesTheListedFields) {
  Convert(Named("ORG-L7", true));
  EXPECT_EQ(Texts(Dest("Agentes.dbf"), "CCODAGE"), (std::vector<std::string>{"A01", "A02"}));
  EXPECT_EQ(Texts(Dest("Agentes.dbf"), "CAPEAGE"),
            (std::vector<std::string>{"Muñoz Ortega", "Íñiguez Sáenz"}));
  EXPECT_EQ(Numbers(Dest("Agentes.dbf"), "NCOM1"), (std::vector<double>{5, 3.5}));
  EXPECT_EQ(Texts(Dest("Agentes.dbf"), "CCODPROV"), (std::vector<std::string>{"0026", "0031"}))
      << "the province number as its code";
  EXPECT_EQ(Texts(Dest("Agentes.dbf"), "CDES_TAC"), Texts(Dest("Agentes.dbf"), "CAPEAGE"));
  // An origin without point-of-sale employees leaves the list empty; the next test shows it
  // filled.
  EXPECT_TRUE(State().employee_codes.empty());
}

TEST_F(AgentsTest, PointOfSaleEmployeesBecomeAgentsWithTheNextFreeCodes) {
  Convert(Named("ORG-L7TPV", true));
  EXPECT_EQ(Texts(Dest("Agentes.dbf"), "CCODAGE"),
            (std::vector<std::string>{"A01", "A02", "E01", "E02", "E03"}));
  // The two lists go together by position: the employee at index i became the agent at index i of
  // the second list. Here the codes coincide, E01 with E01 and so on.
  EXPECT_EQ(State().employee_codes, (std::vector<std::string>{"E01", "E02", "E03"}));
  EXPECT_EQ(State().employee_agent_codes, (std::vector<std::string>{"E01", "E02", "E03"}));
  EXPECT_EQ(xb::RTrim(ValueWhere(Dest("Agentes.dbf"), "CCODAGE", "E03", "CAPEAGE").TextOr()),
            "Ángela Ruiz");
  EXPECT_EQ(ValueWhere(Dest("Agentes.dbf"), "CCODAGE", "E01", "CCODDEP").TextOr().substr(0, 3),
            "001");
  // The fallback of -1 makes a missing row or value fail the check instead of passing for a real
  // 0.
  EXPECT_EQ(ValueWhere(Dest("Agentes.dbf"), "CCODAGE", "E01", "NCOMCLICON").NumberOr(-1), 2);
  EXPECT_EQ(ValueWhere(Dest("Agentes.dbf"), "CCODAGE", "E02", "CCODPROV").TextOr(), "0028");
  EXPECT_EQ(Texts(Inst("Cajas.dbf"), "CCODEMP"), (std::vector<std::string>{"A01"}))
      << "the first agent in code order has the last word";
}

TEST_F(AgentsTest, PointOfSaleAsTheRunsFactsSayNotTheProcessState) {
  From(Named("ORG-L7TPV", true), {"Agentes"}, {"Cajas"});
  // The facts must be copied while lOrigenTpv still holds what From left in it. The step then gets
  // a copy that says point of sale and a State() that denies it; if it read State(), E01 to E03
  // would be missing.
  const RunFacts run = State();
  State().lOrigenTpv = false;
  ASSERT_TRUE(ConvertAgents({folders_, run}));
  EXPECT_EQ(Texts(Dest("Agentes.dbf"), "CCODAGE"),
            (std::vector<std::string>{"A01", "A02", "E01", "E02", "E03"}));
}

TEST_F(AgentsTest, VersionedOriginAppendsByNameWithoutTheCopyFlag) {
  // These flags choose the append by name. With copy_record off, the agents must still arrive,
  // which shows that this path does not depend on that option.
  State().profile.lConVersion = true;
  State().profile.lConConfTac = true;
  State().options.copy_record = false;
  Convert(Named("ORG-2012"));
  EXPECT_EQ(Texts(Dest("Agentes.dbf"), "CCODAGE"), Texts(Orig("Agentes.dbf"), "CCODAGE"));
  EXPECT_EQ(Texts(Dest("Agentes.dbf"), "CDES_TAC"), Texts(Orig("Agentes.dbf"), "CDES_TAC"))
      << "kept with a touch-screen configuration";
  // One till row with a blank employee: here the first agent is not assigned to the till, unlike
  // in the ORG-L5 and ORG-L7TPV runs.
  EXPECT_EQ(Texts(Inst("Cajas.dbf"), "CCODEMP"), (std::vector<std::string>{""}));
}

}  // namespace
}  // namespace migration
