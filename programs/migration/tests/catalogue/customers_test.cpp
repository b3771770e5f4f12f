// Customers on the builder's origins: the previous generation's customer and address by
// position, level 7 by position as far as its layout is the current one, the later fields by name
// and those of its version read at positions 37 to 47, a versioned
// origin by name; the defaults, the address's e-mail and the bank rows of old origins.
#include <gtest/gtest.h>

#include "master_test.h"
#include "migration/bank_accounts.h"
#include "migration/master_files.h"
#include "xbase/text_functions.h"

namespace migration {
namespace {

using testing::MasterTest;

// Converts the customers, their addresses, bank rows and imported customers from origins of
// several generations and compares the destination tables with known values or with the origin's
// own columns. Most tests go through Convert, which prepares the origin, runs ConvertCustomers and
// checks that nothing was skipped or left open; the others prepare the origin themselves because
// they change its level or add rows first. The conversion reads the shared state, so profile flags
// have to be set before it runs.
class CustomersTest : public MasterTest {
 protected:
  // Runs the conversion itself, so anything a test wants to set must come before this call. A
  // failing ASSERT_TRUE leaves only this helper, and the test body then goes on with its own
  // checks.
  void Convert(const install_builder::Description& origin) {
    From(origin, {"Clientes", "DirCli", "BancosCl", "ICliente"});
    FromTemplate("Provinc");
    ASSERT_TRUE(ConvertCustomers(Context()));
    EXPECT_TRUE(SkippedSteps().empty());
    EXPECT_EQ(xb::Areas().FirstFree(), 1) << "every table it opened is closed";
  }
  // Takes the table name without its extension and finds the row by customer code. Character
  // fields are padded with blanks to their width, so the value is trimmed on the right and can be
  // compared with plain text.
  std::string Of(const char* table, const char* code, const char* field) {
    return xb::RTrim(
        ValueWhere(Dest(std::string(table) + ".dbf"), "CCODCLI", code, field).TextOr());
  }
  // The fallback of -1 keeps a value that is not a number apart from a real 0; no check here
  // expects -1.
  double NumberOf(const char* code, const char* field) {
    return ValueWhere(Dest("Clientes.dbf"), "CCODCLI", code, field).NumberOr(-1);
  }
  bool FlagOf(const char* code, const char* field) {
    const xb::Value value = ValueWhere(Dest("Clientes.dbf"), "CCODCLI", code, field);
    return value.IsTrue();
  }
};

TEST_F(CustomersTest, PreviousGenerationCustomerAndAddressByPosition) {
  Convert(Named("ORG-L5", true));
  // The order matters as well as the set: 000017 comes before 000003, so the rows are not sorted
  // by code.
  EXPECT_EQ(Texts(Dest("Clientes.dbf"), "CCODCLI"), (std::vector<std::string>{"000017", "000003"}))
      << "the deleted customer stays behind";
  EXPECT_EQ(Of("Clientes", "000017", "CNOMCLI"), "Peña Ibáñez, José María")
      << "OEM arrives as ANSI";
  EXPECT_EQ(Of("Clientes", "000017", "CSUBCTA"), "4300017");
  EXPECT_EQ(Of("Clientes", "000017", "CCODAGE"), "007");
  EXPECT_EQ(Of("Clientes", "000003", "CCODAGE"), "") << "agent 0 is none";
  EXPECT_EQ(Of("Clientes", "000017", "CCUENTA"), "2100041845");
  EXPECT_EQ(Of("Clientes", "000017", "CCONTACTO"), "José María Peña, gerente");
  EXPECT_EQ(Of("Clientes", "000017", "CCODPROV"), "0026");
  EXPECT_EQ(Of("Clientes", "000003", "CCODPROV"), "0031");
  EXPECT_EQ(Of("Clientes", "000017", "CCTAVTAS"), "700");
  EXPECT_EQ(Of("Clientes", "000017", "CCTAREM"), "01");
  EXPECT_EQ(Of("Clientes", "000017", "CSERIEFACT"), "A");
  EXPECT_EQ(Of("Clientes", "000017", "CCODGRUP"), "0001");
  EXPECT_EQ(Of("Clientes", "000017", "CCODDIV"), "PTS");
  // The customer's CDIRECCION holds the same "0" as the CIDENDIR of its row in DirCli, checked
  // further down.
  EXPECT_EQ(Of("Clientes", "000017", "CDIRECCION"), "0");
  EXPECT_EQ(NumberOf("000017", "NIVA"), 1);
  EXPECT_EQ(NumberOf("000003", "NIVA"), 3) << "CL61 \"N\"";
  EXPECT_TRUE(FlagOf("000017", "LREQ"));
  EXPECT_FALSE(FlagOf("000003", "LREQ")) << "CL58 \"n\"";
  EXPECT_EQ(NumberOf("000017", "NDIA1PAGO"), 10);
  EXPECT_EQ(NumberOf("000017", "NDIA2PAGO"), 25);
  EXPECT_EQ(NumberOf("000017", "NDTO"), 5);
  EXPECT_EQ(NumberOf("000017", "NRIESGO"), 3000);
  EXPECT_EQ(NumberOf("000017", "NCOPFAC"), 2);
  EXPECT_EQ(NumberOf("000017", "NETIQUETAS"), 1);
  EXPECT_EQ(NumberOf("000017", "NCOPALB"), 1);
  EXPECT_EQ(NumberOf("000017", "NCLAVEIDEN"), 1);
  EXPECT_EQ(Texts(Dest("DirCli.dbf"), "CCODCLI"), (std::vector<std::string>{"000017", "000003"}));
  EXPECT_EQ(Texts(Dest("DirCli.dbf"), "CIDENDIR"), (std::vector<std::string>{"0", "0"}));
  // The bank of the customer's record becomes its default bank row, codes padded with zeros.
  // The second customer has no bank: the default code its bank province took (it names none)
  // makes no bank row.
  EXPECT_EQ(Of("Clientes", "000003", "CPROVBCO"), "0028");
  EXPECT_EQ(Texts(Dest("BancosCl.dbf"), "CCODCLI"), (std::vector<std::string>{"000017"}));
  EXPECT_EQ(Texts(Dest("BancosCl.dbf"), "CCTA"), (std::vector<std::string>{"2100041845"}));
  EXPECT_EQ(Texts(Dest("BancosCl.dbf"), "CENTIDAD"), (std::vector<std::string>{"0000"}));
  EXPECT_EQ(Texts(Dest("BancosCl.dbf"), "CPROVINCIA"), (std::vector<std::string>{"0028"}));
  EXPECT_EQ(Flags(Dest("BancosCl.dbf"), "LPREDET"), (std::vector<bool>{true}));
}

TEST_F(CustomersTest, TagsHaveTheirExactKeys) {
  Convert(Named("ORG-L6"));
  // Some tags are not named after the field they index: cNifCli is built on cDniCif and cGrpCli on
  // cCodGrup. Code that seeks by tag name depends on these pairs.
  ExpectTags(Dest("Clientes.dbf"), {{"cCodCli", "cCodCli"},
                                    {"cNomCli", "Upper( cNomCli )"},
                                    {"cNifCli", "Upper( cDniCif )"},
                                    {"cGrpCli", "cCodGrup"},
                                    {"cSubCta", "cSubCta"},
                                    {"cCodEdi", "cCodEdi"}});
  // The two blanks before the plus sign are part of the expected key text, unlike the single blank
  // in the BancosCl keys below.
  ExpectTags(Dest("DirCli.dbf"), {{"cDirCli", "cCodCli  + cIdenDir"},
                                  {"cNomCom", "cCodCli  + Upper( cNomCom )"},
                                  {"cCodEdi", "cCodEdi"}});
  ExpectTags(Dest("BancosCl.dbf"), {{"cCodCli", "cCodCli + cEntidad + cAgencia + cCta"},
                                    {"cNombre", "cCodCli + Upper( cNombre )"}});
}

TEST_F(CustomersTest, LevelSevenReadsTheLaterFieldsAtPositions37To47) {
  Convert(Named("ORG-L7", true));
  // Comparing whole columns checks the number of rows, their order and their codes in one step.
  EXPECT_EQ(Texts(Dest("Clientes.dbf"), "CCODCLI"), Texts(Orig("Clientes.dbf"), "CCODCLI"));
  EXPECT_EQ(Texts(Dest("DirCli.dbf"), "CCODCLI"), Texts(Orig("DirCli.dbf"), "CCODCLI"));
  EXPECT_EQ(Of("Clientes", "000001", "CNOMCLI"), "Peña Ibáñez, José María");
  EXPECT_EQ(Of("Clientes", "000001", "EMAIL"), "jmpena@correo.es");
  EXPECT_EQ(Of("Clientes", "000001", "CNACCLI"), "ESP");
  EXPECT_EQ(Of("Clientes", "000004", "CCODDIV"), "USD");
  // The address has the same e-mail as its customer, so a change to how the customer's EMAIL is
  // read has to keep this copy in step.
  EXPECT_EQ(Of("DirCli", "000001", "EMAIL"), "jmpena@correo.es")
      << "the address \"0\" takes the e-mail";
  // The first 36 fields arrive in their own places: the bank codes of the customer's record.
  EXPECT_EQ(Of("Clientes", "000001", "CENTIDAD"), "2100");
  EXPECT_EQ(Of("Clientes", "000001", "CAGENCIA"), "0418") << "the office code in its own field";
  // Entity 2100, office 0418 and this account are three separate fields in this origin, whereas
  // the previous generation's customer arrives with the joined account 2100041845 in CCUENTA.
  EXPECT_EQ(Of("Clientes", "000001", "CCUENTA"), "0200051332");
  EXPECT_EQ(Of("Clientes", "000002", "CPOBCLI"), "Haro");
  EXPECT_EQ(Of("Clientes", "000001", "CCODAGE"), "A01");
  EXPECT_EQ(NumberOf("000002", "NDTO"), 5);
  // The province number (position 9) becomes the code, in the customer and its address.
  EXPECT_EQ(Of("Clientes", "000001", "CCODPROV"), "0026");
  EXPECT_EQ(Of("Clientes", "000004", "CCODPROV"), "0000") << "no province: the number 0";
  EXPECT_EQ(Of("DirCli", "000001", "CCODPROV"), "0026");
  // The fields after the 36th arrive by name, not from the origin's fields at their positions
  // (there the country, the bank's country, the group and the currency).
  EXPECT_EQ(Of("Clientes", "000001", "CCTAREM"), "01");
  EXPECT_EQ(Of("Clientes", "000001", "CCTAVTAS"), "");
  EXPECT_EQ(NumberOf("000001", "NIVA"), 1);
  EXPECT_EQ(NumberOf("000002", "NIVA"), 2);
  EXPECT_TRUE(FlagOf("000002", "LREQ"));
  EXPECT_FALSE(FlagOf("000001", "LREQ"));
  EXPECT_EQ(Of("Clientes", "000001", "CSERIEFACT"), "A");
  EXPECT_EQ(Of("Clientes", "000002", "CSERIEFACT"), "B");
  // A text of several lines has to keep its carriage return and line feed, not only its words.
  EXPECT_EQ(Of("Clientes", "000001", "MOBSERV"),
            "Cliente desde 1998.\r\nPrefiere entregas por la mañana.");
  // Only the customer with a bank gets a bank row.
  EXPECT_EQ(Texts(Dest("BancosCl.dbf"), "CCODCLI"), (std::vector<std::string>{"000001"}));
  EXPECT_EQ(Texts(Dest("BancosCl.dbf"), "CAGENCIA"), (std::vector<std::string>{"0418"}));
  EXPECT_EQ(Flags(Dest("BancosCl.dbf"), "LPREDET"), (std::vector<bool>{true}))
      << "an old origin's bank row";
}

TEST_F(CustomersTest, LevelSevenFieldsAtOtherPositionsTakeTheirDefaults) {
  // An origin whose customers have the later fields elsewhere than at 37 to 47.
  From(Named("ORG-2008U"), {"Clientes", "DirCli", "BancosCl", "ICliente"});
  // Overrides the level once the origin is prepared, so the level 7 path runs on a table whose
  // layout is a later one. Before From the setting could be lost, as the level belongs to the
  // origin being prepared.
  State().origin_level = 7;
  ASSERT_TRUE(ConvertCustomers(Context()));
  // The expected columns are built to the origin's row count, so every customer has to carry the
  // default and no row may be missing or added.
  const size_t count = Texts(Orig("Clientes.dbf"), "CCODCLI").size();
  EXPECT_EQ(Texts(Dest("Clientes.dbf"), "CCODDIV"), std::vector<std::string>(count, "PTS"));
  EXPECT_EQ(Texts(Dest("Clientes.dbf"), "CCODGRUP"), std::vector<std::string>(count, "0001"));
  EXPECT_EQ(Texts(Dest("Clientes.dbf"), "CDIRECCION"), std::vector<std::string>(count, "0"));
  // The default e-mail is the text "0", not a blank; CDIRECCION above has the same value.
  EXPECT_EQ(Texts(Dest("Clientes.dbf"), "EMAIL"), std::vector<std::string>(count, "0"));
  EXPECT_EQ(Numbers(Dest("Clientes.dbf"), "NETIQUETAS"), std::vector<double>(count, 1));
}

TEST_F(CustomersTest, VersionedOriginAppendsByNameAndKeepsItsBanks) {
  OriginProfile& profile = State().profile;
  // lDesde2011 makes the difference to the test of older banks below: with it set the CIBAN column
  // equals the origin's, without it the IBAN is worked out from the bank codes.
  profile.lConVersion = profile.lConConfig = profile.lConConfTac = profile.lConGrpComp = true;
  profile.lDesde2004 = profile.lDesde2008 = profile.lDesde2011 = profile.lNacIso2009 = true;
  Convert(Named("ORG-2012"));
  EXPECT_EQ(Texts(Dest("Clientes.dbf"), "CCODCLI"), Texts(Orig("Clientes.dbf"), "CCODCLI"));
  EXPECT_EQ(Texts(Dest("DirCli.dbf"), "CNOMCOM"), Texts(Orig("DirCli.dbf"), "CNOMCOM"));
  EXPECT_EQ(Texts(Dest("BancosCl.dbf"), "CCODCLI"), Texts(Orig("BancosCl.dbf"), "CCODCLI"))
      << "no bank rows added from the customers";
  EXPECT_EQ(Texts(Dest("BancosCl.dbf"), "CIBAN"), Texts(Orig("BancosCl.dbf"), "CIBAN"));
}

TEST_F(CustomersTest, BanksCopiedByPositionBefore2011GetTheirIban) {
  State().profile.lConVersion = true;
  State().profile.lDesde2004 = true;
  Convert(Named("ORG-2008U"));
  // These three columns are read from the origin, in row order, so that entry i of each belongs to
  // the same bank row.
  const auto entities = Texts(Orig("BancosCl.dbf"), "CENTIDAD");
  const auto offices = Texts(Orig("BancosCl.dbf"), "CAGENCIA");
  const auto accounts = Texts(Orig("BancosCl.dbf"), "CCTA");
  std::vector<std::string> ibans;
  // The expected values come from the program's own CIBAN, so this test shows that each row gets
  // the IBAN of its own entity, office and account. It does not check the IBAN calculation itself.
  for (size_t i = 0; i < entities.size(); ++i)
    ibans.push_back(CIBAN(entities[i], offices[i], accounts[i]));
  EXPECT_EQ(Texts(Dest("BancosCl.dbf"), "CIBAN"), ibans);
}

TEST_F(CustomersTest, ImportedCustomersByPositionTakeGroupAndCurrencyAsCustomersDo) {
  From(Named("ORG-L7"), {"Clientes", "DirCli", "BancosCl", "ICliente"});
  // This call comes before rows are added to the origin's tables, and ICliente has to be in its
  // list because the test writes to it.
  OwnOrigin({"Clientes", "DirCli", "ICliente"});
  // Byte A4 is the letter ñ in the OEM code page and F1 is the same letter in the ANSI one, so the
  // name shows whether the conversion translated the text.
  AddRow(Orig("ICliente.dbf"), {{"CCODCLI", xb::Value("900001")},
                                {"CNOMCLI", xb::Value("Importado \xA4")},
                                {"CCODGRUP", xb::Value("0002")},
                                {"CCODDIV", xb::Value("USD")}});
  // Only the code is filled in. The blank group and currency expected below show that imported
  // customers are not given the 0001 and PTS that customers can receive as defaults.
  AddRow(Orig("ICliente.dbf"), {{"CCODCLI", xb::Value("900002")}});
  ASSERT_TRUE(ConvertCustomers(Context()));
  EXPECT_EQ(Texts(Dest("ICliente.dbf"), "CCODCLI"), (std::vector<std::string>{"900001", "900002"}));
  EXPECT_EQ(Texts(Dest("ICliente.dbf"), "CNOMCLI")[0], "Importado \xF1") << "OEM arrives as ANSI";
  EXPECT_EQ(Texts(Dest("ICliente.dbf"), "CCODGRUP"), (std::vector<std::string>{"0002", ""}))
      << "at position 46, as the customers of level 7 have it";
  EXPECT_EQ(Texts(Dest("ICliente.dbf"), "CCODDIV"), (std::vector<std::string>{"USD", ""}));
  ExpectTags(
      Dest("ICliente.dbf"),
      {{"cCodCli", "cCodCli"}, {"cNomCli", "Upper( cNomCli )"}, {"cNifCli", "Upper( cDniCif )"}});
}

TEST_F(CustomersTest, ImportedCustomersOfAVersionedOriginByName) {
  State().profile.lConVersion = State().profile.lConConfig = true;
  From(Named("ORG-2012"), {"Clientes", "DirCli", "BancosCl", "ICliente"});
  OwnOrigin({"Clientes", "DirCli", "BancosCl", "ICliente"});
  AddRow(Orig("ICliente.dbf"), {{"CCODCLI", xb::Value("900001")}, {"CCODDIV", xb::Value("USD")}});
  ASSERT_TRUE(ConvertCustomers(Context()));
  // Here the origin's column is the yardstick, so any imported customers the origin already had
  // are compared along with the added one.
  EXPECT_EQ(Texts(Dest("ICliente.dbf"), "CCODDIV"), Texts(Orig("ICliente.dbf"), "CCODDIV"));
  EXPECT_EQ(Texts(Dest("ICliente.dbf"), "CCODCLI"), Texts(Orig("ICliente.dbf"), "CCODCLI"));
}

}  // namespace
}  // namespace migration
