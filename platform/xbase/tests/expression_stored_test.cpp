// The expressions the product stores as text, verbatim: index keys, menu and dashboard actions,
// report columns, conditions, group blocks and initial-function calls. Every one compiles; those
// whose functions exist here are evaluated over a record in memory.
#include "expression_test_support.h"

namespace xb {
namespace {

using testing::EvalCase;
using testing::Show;
using testing::TestObject;

// The whole list is only compiled, since many of its functions are not registered here; selected
// texts are then evaluated. For that the fixture adds a one-record table as the current area and
// registers small functions that answer fixed objects or record their arguments. The tests check
// returned values, and for actions also the traces left in those objects and in the list of loaded
// menus.
const char* const kStoredTexts[] = {
    // Index keys.
    "UPPER(NOMBRE)",
    "CODEMP+DTOS(FECHA)",
    "Str(n,5)+Str(n,5)",
    "IIf( lContab, \"1\", \"0\") + cSerie + Str( nNumFac, 9 ) + cContador",
    "If( lContab, \"1\", \"0\") + cSerie + Str( nNumFac, 9 )",
    "IIf( ! lPagado, \"0\", \"1\" ) + cSerie + Str( nNumTicket,  9 )",
    "Str( 9999999999.999999 - nCant_Tac, 17, 6 ) + cCodFam",
    "IIf( lBmpTactil, \"1\", \"0\" ) + cCodFam + Str( 9999999999.999999 - nCant_Tac, 17, 6 ) + "
    "cRef",
    "cProducto + Descend(DToS( dFecha ) + cHora )",
    "cRef +Descend( DToS( dFecStock ) ) ",
    "cRef + DTos( dFecStock )",
    "DToS( dFecCierre ) + Str( nContador, 1 ) + cSerie + Str( nNumTicket,  9 )",
    "Upper( cEntAlm )+ DToS( dEntAlm ) + Upper( cCodFam )",
    "cCodCli  + Upper( cNomCom )",
    "NCLAVEIDEN( CDNICIF )",
    "CodDest + Estado + DtoS( Fecha )",
    "Visible + Str( Linea, 3 ) + Str( Pinicial, 3 )",
    "Upper( Informe ) + InfDoc + Tipo + Orden",
    "Upper( Tabla + Descripc )",
    "Upper( Tabla )",
    "Upper( Descripc ) ",
    "Str( nNumgaran, 10 ) + Str( NumDetal, 6)",
    // Key-number blocks of the browse, and the test that chooses between them.
    "{ | cTag | cmKeyNo( cTag ) }",
    "{ | cTag | cmxKeyNo( cTag ) }",
    // Menu, preview, panel and dashboard actions.
    "TopPage()",
    "PrevPage()",
    "ExportPDF(oDevice )",
    "oWnd:End()",
    "oDashBoard():SendGoToExclusivoClientesNotification()",
    "oDashBoard():SendGoToQelbRespondeNotification()",
    "ShowDataDialog()",
    "DlgCopias()",
    ".t.",
    "{ || .t.}",
    "{|| .F.}",
    "'2' == '2' ",
    "cAccesoMenu( \"Clientes\", .F. ) != \"0\"",
    "LoadVMenu( \"01\", \"MenuAct\" ), oLeftTitle():cTitle := \"Ventas\", oLeftTitle():Refresh()",
    "{ ||Empresa( )}",
    "{ ||Abrir( Clientes)}",
    "{ |self|Abrir( \"Clientes\" )}",
    "{ | Self, nRow, nCol | ::oWnd:LClick( Self, nRow, nCol ) }",
    // Report columns, conditions, formulas, group keys and blocks.
    "Val( _uS( Colum3 ) )",
    "Val( _uS( Transform( Colum4 , \"@E 999,999.99\" ) ) )",
    "Val( Colum3) + Colum4 * 2",
    "Upper( Colum1 ) + DToS( Colum2 ) + Str( Colum4 )",
    "AllTrim( Colum1) + ' ' + DToC( Colum2 )",
    "{|cGrupo| GRPDESC(cGrupo)}",
    "{|nEntorno, cAlias, uParam, cInforme| MIINICIAL(nEntorno, cAlias, uParam, cInforme)}",
    "{|cAlias, aDbfs, aTablas, aResult, cInforme| EXPVENTAS(cAlias, aDbfs, aTablas, aResult, "
    "cInforme)}",
};

class ExpressionStored : public testing::ExpressionFixture {
 protected:
  ExpressionStored() {
    // The base fixture has already opened its own tables; opening this one last makes it the
    // current area, so plain field names such as NOMBRE resolve here and not in Clientes.
    areas.Open(
        "Docs",
        {"NOMBRE", "CODEMP", "FECHA", "N", "LCONTAB", "CSERIE", "NNUMFAC", "CCONTADOR", "LPAGADO",
         "NNUMTICKET", "NCANT_TAC", "CCODFAM", "LBMPTACTIL", "CREF", "COLUM1", "COLUM2", "COLUM3",
         "COLUM4"},
        {{Value("josé ñandú"), Value("E01"), Value(Date::FromDayNumber(2455928)),
          Value::Number(42, 5, 0), Value(true), Value("A "), Value::Number(123, 9, 0), Value("1"),
          Value(false), Value::Number(7, 9, 0), Value::Number(0, 12, 3), Value("FAM1"),
          Value(false), Value("REF001"), Value(" Zapatos  "), Value(Date::FromDayNumber(2455929)),
          Value("  1.234,50"), Value::Number(1234.5, 20, 2)}});
    functions.Register("CMKEYNO", [](std::span<const Value> args) {
      return Value("key of " + std::string(args.empty() ? "" : args[0].TextOr("?")));
    });
    // Drops dots and turns commas into dots, so "1.234,50" becomes "1234.50", a form Val can read
    // to the end.
    functions.Register("_US", [](std::span<const Value> args) {
      std::string text;
      for (char c : args[0].AsText()) {
        if (c == ',')
          text += '.';
        else if (c != '.')
          text += c;
      }
      return Value(text);
    });
    functions.Register("LOADVMENU", [this](std::span<const Value> args) {
      loaded.push_back(args[0].AsText() + "/" + args[1].AsText());
      return Value();
    });
    // Every call hands out the same shared object, so changes made through separate oLeftTitle()
    // calls meet in one place and the test can inspect them.
    functions.Register("OLEFTTITLE",
                       [this](std::span<const Value>) { return Value(ObjectPtr(title)); });
    functions.Register("ODASHBOARD",
                       [this](std::span<const Value>) { return Value(ObjectPtr(dashboard)); });
    // The member has to exist beforehand: TestObject passes assignments to unknown names on to the
    // base class. Names are stored in upper case because lookups fold them.
    title->members["CTITLE"] = Value("");
    title->accepted = {"REFRESH"};
    dashboard->accepted = {"SENDGOTOQELBRESPONDENOTIFICATION"};
  }

  // These initializers run before the constructor body, which already fills in both objects.
  std::shared_ptr<TestObject> title = TestObject::Make();
  std::shared_ptr<TestObject> dashboard = TestObject::Make();
  std::vector<std::string> loaded;
};

TEST_F(ExpressionStored, EveryStoredTextCompiles) {
  for (const char* text : kStoredTexts) {
    std::optional<CompileError> fault;
    // An unregistered function such as NCLAVEIDEN must not stop compilation. When a text is
    // refused, the fault supplies the reason for the message.
    EXPECT_NE(TryCompile(text, Bound(), fault), nullptr)
        << text << ": " << (fault ? fault->what() : "");
  }
}

TEST_F(ExpressionStored, IndexKeysAndConditionsEvaluateOverARecord) {
  // Str pads on the left, which keeps the parts of a key aligned: "1", "A ", 123 in nine places
  // and "1" join into the fourth result. Without _uS, Val stops at the comma and reads "1.234,50"
  // as 1.234, so the formula gives 1.234 + 1234.5 * 2 = 2470.234.
  const EvalCase cases[] = {
      {"UPPER(NOMBRE)", "\"JOSÉ ÑANDÚ\""},
      {"CODEMP+DTOS(FECHA)", "\"E0120120101\""},
      {"Str(n,5)+Str(n,5)", "\"   42   42\""},
      {"IIf( lContab, \"1\", \"0\") + cSerie + Str( nNumFac, 9 ) + cContador", "\"1A       1231\""},
      {"If( lContab, \"1\", \"0\") + cSerie + Str( nNumFac, 9 )", "\"1A       123\""},
      {"IIf( ! lPagado, \"0\", \"1\" ) + cSerie + Str( nNumTicket,  9 )", "\"0A         7\""},
      {"'2' == '2' ", ".T."},
      {".t.", ".T."},
      {"Val( _uS( Colum3 ) )", "1234.5"},
      {"Val( _uS( Transform( Colum4 , \"@E 999,999.99\" ) ) )", "1234.5"},
      {"Val( Colum3) + Colum4 * 2", "2470.234"},
      {"AllTrim( Colum1) + ' ' + DToC( Colum2 )", "\"Zapatos 02-01-2012\""},
  };
  for (const EvalCase& c : cases) EXPECT_EQ(ShowRun(c.text), c.shown) << c.text;
  // The expected text is computed from the same literal because a double of this size moves in
  // steps of about 0.0000019 and cannot hold the sixth decimal exactly. Only the subtraction is
  // under test, not the rounding.
  EXPECT_EQ(ShowRun("Str( 9999999999.999999 - nCant_Tac, 17, 6 ) + cCodFam"),
            Show(Value(Run("Str(9999999999.999999, 17, 6)").AsText() + "FAM1")))
      << "subtracting a zero field keeps the literal's value and decimals";
}

TEST_F(ExpressionStored, ActionsCallFunctionsAndMethodsOnTheirResults) {
  EXPECT_EQ(
      Show(CompileText("{ | cTag | cmKeyNo( cTag ) }")->Eval(std::vector<Value>{Value("T1")})),
      "\"key of T1\"");
  // The type is reported as UI although the registered function would answer a text.
  EXPECT_EQ(TypeOf("cmKeyNo()", Bound()), "UI");

  // The comma list runs all three actions, and each leaves its own trace: the menu arguments, the
  // new title and the recorded Refresh call.
  Run("LoadVMenu( \"01\", \"MenuAct\" ), oLeftTitle():cTitle := \"Ventas\", "
      "oLeftTitle():Refresh()");
  EXPECT_EQ(loaded, std::vector<std::string>{"01/MenuAct"});
  EXPECT_EQ(Show(title->members["CTITLE"]), "\"Ventas\"");
  EXPECT_EQ(title->calls, std::vector<std::string>{"REFRESH"});

  Run("oDashBoard():SendGoToQelbRespondeNotification()");
  EXPECT_EQ(dashboard->calls, std::vector<std::string>{"SENDGOTOQELBRESPONDENOTIFICATION"});

  auto window = TestObject::Make();
  auto owner = TestObject::Make();
  // The block's first parameter is named Self, so ::oWnd reads this member from the window passed
  // to Eval.
  window->members["OWND"] = Value(ObjectPtr(owner));
  CompiledBlockPtr event =
      CompileText("{ | Self, nRow, nCol | ::oWnd:LClick( Self, nRow, nCol ) }");
  testing::RecordingHandler handler;
  // The owner accepts no methods, so LClick falls through to the base class and raises NoMethod,
  // and the substitute becomes the block's value. TestObject records a call before deciding
  // whether it knows the method, which is why LCLICK still appears in the owner's list.
  handler.substitutes[GenCode::NoMethod] = Value("handled");
  EXPECT_EQ(Show(event->Eval(std::vector<Value>{Value(ObjectPtr(window)), Value(1), Value(2)})),
            "\"handled\"");
  EXPECT_EQ(owner->calls, std::vector<std::string>{"LCLICK"}) << "sent to the owner window";
}

}  // namespace
}  // namespace xb
