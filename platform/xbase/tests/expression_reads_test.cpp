// The names an expression reads when nothing else can change its value (what lets a write leave
// an index key alone).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "xbase/expression.h"
#include "xbase/registry.h"

namespace xb {
namespace {

using NamesRead = std::optional<std::vector<std::string>>;

TEST(ExpressionReads, NamesOfTextsMadeOfFieldsAndPureFunctionsOnly) {
  FunctionRegistry functions;
  RegisterRuntimeFunctions(functions);
  functions.Register("PROPIA", [](std::span<const Value>) { return Value("x"); });
  const struct {
    const char* text;
    NamesRead names;
  } cases[] = {
      {"cSerie + Str( nNumFac, 9 ) + cCodAge",
       std::vector<std::string>{"CCODAGE", "CSERIE", "NNUMFAC"}},
      {"cRef + Descend(DToS( dFecStock ) )", std::vector<std::string>{"CREF", "DFECSTOCK"}},
      {"Upper( cRef ) + upper(CREF)", std::vector<std::string>{"CREF"}},
      {"FIELD->Nombre + _FIELD->Codigo", std::vector<std::string>{"CODIGO", "NOMBRE"}},
      {"IIF(Importe > 5 .AND. !Activo, 'A', SubStr(Nombre, 2, 3))",
       std::vector<std::string>{"ACTIVO", "IMPORTE", "NOMBRE"}},
      {"-Importe", std::vector<std::string>{"IMPORTE"}},
      {"'fijo' + Str(12, 3)", std::vector<std::string>{}},
      // Anything that may read or do something else.
      {"CLI->Nombre", std::nullopt},
      {"CLI->(Nombre)", std::nullopt},
      {"(1)->Nombre", std::nullopt},
      {"M->Tope + Nombre", std::nullopt},
      {"MEMVAR->Tope", std::nullopt},
      {"Nombre + PROPIA()", std::nullopt},
      {"Nombre + NOEXISTE()", std::nullopt},
      {".NOT. DELETED()", std::nullopt},
      {"Str(RecNo(), 5)", std::nullopt},
      {"DToS(Date())", std::nullopt},
      {"Time()", std::nullopt},
      {"&Clave", std::nullopt},
      {"&(Nombre)", std::nullopt},
      {"Eval({|| Nombre})", std::nullopt},
      {"{|| Nombre}", std::nullopt},
      {"Nombre := 'x'", std::nullopt},
      {"Nombre, Codigo", std::nullopt},
      {"{Nombre}[1]", std::nullopt},
      {"Upper(", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(NamesReadAlone(c.text, functions), c.names) << c.text;
}

// A program that replaces a library function takes its mark away, and the generation moves so
// that a judgement made before is made again.
TEST(ExpressionReads, AReplacedFunctionIsNoLongerPure) {
  FunctionRegistry functions;
  RegisterRuntimeFunctions(functions);
  ASSERT_TRUE(functions.IsPure("upper"));
  EXPECT_TRUE(NamesReadAlone("Upper(Nombre)", functions));
  const uint64_t generation = functions.Generation();
  functions.Register("UPPER", [](std::span<const Value> args) { return args[0]; });
  EXPECT_NE(functions.Generation(), generation);
  EXPECT_FALSE(functions.IsPure("UPPER"));
  EXPECT_FALSE(NamesReadAlone("Upper(Nombre)", functions));
  functions.MarkPure("NOEXISTE");
  EXPECT_FALSE(functions.IsPure("NOEXISTE")) << "only a registered function is marked";
}

}  // namespace
}  // namespace xb
