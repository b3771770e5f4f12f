// The customisation object: read from the company's Claves on first use, replaced by LCLAVES,
// and the UBL contact made by the program's outside class unless the program runs as the
// migration, the organiser or on a point-of-sale terminal.
#include "base/customisation.h"

#include <gtest/gtest.h>

#include "base/company_parameters.h"
#include "base/data_paths.h"
#include "base/parameter_accessors.h"
#include "base/program_hooks.h"
#include "base/table_access.h"
#include "base/testing/base_test.h"

namespace base {
namespace {

using xb::Value;

// The contact object the program's class makes; records the calls it gets.
class FakeContact final : public xb::Object {
 public:
  std::string ClassName() const override { return "CCONTACTOUBL"; }
  Value CallMethod(std::string_view name, std::span<const Value> args) override {
    // Each call is kept as its name and the text of its first argument, such as New(Claves).
    // Further arguments are not recorded.
    calls.push_back(std::string(name) + "(" + std::string(args.empty() ? "" : args[0].TextOr()) +
                    ")");
    // Every method answers the object itself, so the result of New can be stored as the contact.
    return Value(self.lock());
  }
  std::vector<std::string> calls;
  // Weak, because a shared pointer to itself would keep the object alive for ever.
  std::weak_ptr<FakeContact> self;
};

class CustomisationTest : public testing::BaseTest {
 protected:
  // Both hooks capture this and look at the fixture when they are called, so a test can change
  // on_terminal_ after construction.
  CustomisationTest()
      : terminal_("LTERMINAL", [this](std::span<const Value>) { return Value(on_terminal_); }),
        contact_class_("CCONTACTOUBL", [this](std::span<const Value>) {
          auto contact = std::make_shared<FakeContact>();
          contact->self = contact;
          contacts_.push_back(contact);
          return Value(xb::ObjectPtr(contact));
        }) {
    ResetParameters();
    ForgetCustomisation();
    // The Claves table is looked for in the data folder, which is now the test's own.
    CPATHDBF(folder_.Folder());
  }
  ~CustomisationTest() override {
    ForgetCustomisation();
    ResetParameters();
    ResetDataPaths();
  }
  void MakeClaves() {
    const std::string table = folder_ / "Claves.dbf";
    MakeTable(table, {{"NPORTAL", 'N', 2}, {"CUSERPORT", 'C', 10}, {"CFORMATFIR", 'C', 5}}, 1);
    ASSERT_TRUE(LNETUSE(table, {.alias = "Fill"}));
    ASSERT_TRUE(xb::Areas().Current().RLock());
    xb::Areas().Current().FieldPut(1, 3.0);
    xb::Areas().Current().FieldPut(2, Value("usuario"));
    xb::Areas().Current().FieldPut(3, Value("PDF"));
    xb::Areas().Current().Close();
  }

  // The flag and the list are declared before the hooks that use them, so they are built earlier
  // and destroyed later.
  bool on_terminal_ = false;
  std::vector<std::shared_ptr<FakeContact>> contacts_;
  ScopedHook terminal_;
  ScopedHook contact_class_;
};

TEST_F(CustomisationTest, ReadOnFirstUseAndKeptForTheProcess) {
  // The failed read is not remembered: once the table exists, the next call makes the object.
  EXPECT_TRUE(OPERSONALIZACION().IsNil()) << "no Claves table";
  MakeClaves();
  const Value made = OPERSONALIZACION();
  ASSERT_TRUE(made.IsObject());
  xb::Object& object = *made.AsObject();
  // Member names are matched without regard to case, and a member may be named differently from
  // its field, as with CFORMATFIR. Texts keep the padding of the field: \"usuario\" in ten
  // characters ends in three blanks.
  EXPECT_EQ(object.GetMember("nPortal").AsNumber(), 3);
  EXPECT_EQ(object.GetMember("CUSERPORT").AsText(), "usuario   ");
  EXPECT_EQ(object.GetMember("cFormatoExportacionFirmaDigital").AsText(), "PDF  ");
  EXPECT_TRUE(object.GetMember("cContratoPort").IsNil()) << "a field the table lacks";
  ASSERT_EQ(contacts_.size(), 1u);
  EXPECT_EQ(contacts_[0]->calls, std::vector<std::string>{"New(Claves)"});
  EXPECT_TRUE(object.GetMember("oContactoUBL").IsObject());
  EXPECT_FALSE(xb::Areas().SelectAlias("Claves")) << "closed again";
  EXPECT_EQ(OPERSONALIZACION().AsObject(), made.AsObject()) << "the same object later";

  // SetValores reloads the existing object and passes the call on to the contact it already has,
  // so no second one is made.
  object.CallMethod("SetValores", std::array{Value("Claves")});
  EXPECT_EQ(contacts_.size(), 1u);
  EXPECT_EQ(contacts_[0]->calls.back(), "SetValores(Claves)") << "the contact is read again";

  ASSERT_TRUE(LCLAVES());
  // The old object is still held by made, so its address cannot be reused and the comparison is
  // sound.
  EXPECT_NE(OPERSONALIZACION().AsObject(), made.AsObject()) << "LCLAVES makes a new one";
  EXPECT_EQ(contacts_.size(), 2u);
}

TEST_F(CustomisationTest, NoContactForTheMigrationTheOrganiserOrATerminal) {
  MakeClaves();
  for (const char* flag : {"LBRELKO", "LORGANIZA", "LTERMINAL"}) {
    SCOPED_TRACE(flag);
    // Clears the flag of the previous pass, so each of the three is tested alone. LTERMINAL is
    // answered by the hook; the other two are parameters.
    ResetParameters();
    on_terminal_ = std::string_view(flag) == "LTERMINAL";
    if (!on_terminal_) Parameter(flag, {true});
    ASSERT_TRUE(LCLAVES());
    EXPECT_TRUE(OPERSONALIZACION().AsObject()->GetMember("oContactoUBL").IsNil());
    // Only the contact is left out; the fields are still read.
    EXPECT_EQ(OPERSONALIZACION().AsObject()->GetMember("nPortal").AsNumber(), 3);
  }
  EXPECT_TRUE(contacts_.empty());
}

}  // namespace
}  // namespace base
