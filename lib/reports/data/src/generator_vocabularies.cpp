// The vocabularies as lists of texts.
#include "reports/generator_vocabularies.h"

#include <array>
#include <initializer_list>

#include "reports/dictionary_codes.h"
#include "xbase/registry.h"

namespace reports {
namespace {

// Supplies the word lists of the report generator as newly built arrays, so a caller that alters
// its list does not affect the next caller. Several vocabularies come as two parallel lists,
// readable texts and the codes or symbols they stand for, and the position is the only link
// between them. Operators and function descriptions come from constant tables, while header
// elements and column kinds are looked up in functions declared elsewhere. The last function puts
// the vocabularies into the registry under their own names.
xb::ArrayPtr ListOf(std::initializer_list<std::string_view> texts) {
  auto list = std::make_shared<xb::Array>();
  for (std::string_view text : texts) list->emplace_back(text);
  return list;
}

// An operator's code is its position counted from 1: code 1 is the empty entry, code 2 is "igual
// a" and code 10 is "que contenga". Codes depend on the order, so a new operator belongs at the
// end, in both this array and kOperatorSymbols.
constexpr std::array<std::string_view, 10> kOperatorTexts = {
    "",          "igual a",           "distinto de",       "menor que",
    "mayor que", "menor o igual que", "mayor o igual que", "vacío",
    "no vacío",  "que contenga"};
// Entry i belongs to entry i of kOperatorTexts. The two Empty( forms leave their parenthesis open,
// so whoever builds an expression from them has to close it after the operand. "< " and "> " carry
// a blank that fills them to two characters.
constexpr std::array<std::string_view, 10> kOperatorSymbols = {
    "", "==", "<>", "< ", "> ", "<=", ">=", "Empty(", ".not. Empty(", "$"};

struct FunctionEntry {
  std::string_view name, description, parameters, type;
};

// The size is deduced and TI_AFUNCIONES loops over the whole array, so a new entry appears in the
// list without any other change.
constexpr FunctionEntry kFunctions[] = {
    {"abs()", "Convertir una expresión numérica en su valor absoluto.", " Valor numérico ", "N"},
    {"alltrim()", "Eliminar los espacios al comienzo y al final de la cadena",
     " Cadena de carácteres ", "C"},
    {"cdow()", "Convertir una fecha al nombre del día de la semana correspondiente.", " Fecha ",
     "C"},
    {"cmonth()", "Convertir una fecha al nombre del mes correspondiente.", " Fecha ", "C"},
    {"ctod()", "Convertir una cadena con formato 'DD/MM/AA' a tipo fecha.",
     " Cadena de carácteres ", "F"},
    {"date()", "Devuelve la fecha del sistema.", " ", "C"},
    {"dtoc()", "Convertir una fecha a cadena de carácteres con formato 'DD/MM/AA'", " Fecha ", "C"},
    {"dtos()", "Convertir una fecha a cadena de carácteres con formato 'aaaammdd'", " Fecha ", "C"},
    {"empty()", "Comprobar si la expresión evaluada está vacía.", " Expresión ", "L"},
    {"int()", "Extraer la parte entera de un valor numérico.", " Valor numérico ", "N"},
    {"left()", "Extraer una subcadena de una cadena de carácteres comenzando por la izquierda.",
     " Cadena de carácteres, tamaño de la subcadena. ", "C"},
    {"len()", "Calcular la longitud de una cadena de carácteres.", " Cadena de carácteres. ", "C"},
    {"ltrim()", "Eliminar los espacios en blanco al comienzo de una cadena.",
     " Cadena de carácteres. ", "C"},
    {"padl()", "Ajustar una cadena dada al tamaño especificado añadiendo blancos al comienzo.",
     " Cadena de carácteres, longitud máxima, carácter de relleno. ", "C"},
    {"padc()", "Ajustar una cadena dada al tamaño especificado centrandola.",
     " Cadena de carácteres, longitud máxima, carácter de relleno. ", "C"},
    {"padr()", "Ajustar una cadena dada al tamaño especificado añadiendo blancos al final.",
     " Cadena de carácteres, longitud máxima, carácter de relleno. ", "C"},
    {"round()", "Redondear una valor numérico con un numero dado de decimales.",
     " Valor numérico, número de decimales. ", "N"},
    {"rtrim()", "Eliminar los espacios en blanco al final de una cadena.",
     " Cadena de car cteres. ", "C"},
    {"space()", "Devolver una cadena de espacios en blanco con el tamaño especificado.",
     " Valor numérico. ", "C"},
    {"str()", "Convertir un valor numérico a una cadena de carácteres sin formato.",
     " Valor numérico, longitud m xima, número de decimales. ", "C"},
    {"substr()", "Extraer una subcadena de una cadena.",
     " Cadena de carácteres, posición de comienzo, número de carácteres a extraer ", "C"},
    {"upper()", "Convertir una cadena a mayúsculas.", " Cadena de carácteres. ", "C"},
    {"val()", "Convertir una cadena de carácteres a su representación numérica ( si es posible)",
     " Cadena de carácteres ( números en formato carácter ). ", "N"},
};

// Element 0 is the list of texts and element 1 the list of symbols. Nothing here checks that they
// are equally long; that is up to the caller.
xb::ArrayPtr TwoRows(xb::ArrayPtr texts, xb::ArrayPtr symbols) {
  return std::make_shared<xb::Array>(xb::Array{xb::Value(texts), xb::Value(symbols)});
}

// Overload for the constant tables, since a std::array does not convert to an initializer_list.
// Braced lists still pick the other overload, because N cannot be deduced from them.
template <size_t N>
xb::ArrayPtr ListOf(const std::array<std::string_view, N>& texts) {
  auto list = std::make_shared<xb::Array>();
  for (std::string_view text : texts) list->emplace_back(text);
  return list;
}

}  // namespace

// Runs parallel to TI_ACTIPOS: "Fecha", the fourth text, has "D" as its code. A type must be added
// to both at the same position.
xb::ArrayPtr TI_ATIPOS() { return ListOf({"Carácter", "Número", "Lógico", "Fecha", "Hora"}); }
xb::ArrayPtr TI_ACTIPOS() { return ListOf({"C", "N", "L", "D", "H"}); }
// Runs parallel to TI_ACAJUSTES, where "Derecha" has the code "D".
xb::ArrayPtr TI_AAJUSTES() { return ListOf({"Izquierda", "Centrado", "Derecha"}); }
xb::ArrayPtr TI_ACAJUSTES() { return ListOf({"I", "C", "D"}); }

xb::ArrayPtr TI_ALOGICO() {
  // The first pair is empty on both sides, so position 2 is ".and." and position 3 is ".or.".
  return TwoRows(ListOf({"", "y además ", "o bien"}), ListOf({"", ".and.", ".or."}));
}

xb::ArrayPtr TI_AOPERA() { return TwoRows(ListOf(kOperatorTexts), ListOf(kOperatorSymbols)); }

xb::ArrayPtr TI_ADATOSCABH() {
  auto list = std::make_shared<xb::Array>();
  // Kinds count from 1 and are added in order, so the name of kind k is the k-th element.
  for (int kind = 1; kind <= 10; ++kind) list->emplace_back(HeaderElementName(kind));
  return list;
}

std::string_view TI_TIPOCOL(int kind) { return ColumnKindDescription(kind); }

xb::ArrayPtr TI_AFUNCIONES() {
  auto list = std::make_shared<xb::Array>();
  // Each row is itself a list of four texts in the order name, description, parameters, type;
  // callers read them by position.
  for (const FunctionEntry& f : kFunctions)
    list->emplace_back(ListOf({f.name, f.description, f.parameters, f.type}));
  return list;
}

std::string_view OperatorSymbol(int code) {
  // Code 8 reads index 7 and gives "Empty(". A code outside 1 to 10 gives an empty text, just as
  // code 1 does, so the result alone does not tell the two apart.
  return code >= 1 && code <= 10 ? kOperatorSymbols[code - 1] : std::string_view{};
}

void RegisterGeneratorVocabularyFunctions(xb::FunctionRegistry& registry) {
  registry.Add("TI_ATIPOS", &TI_ATIPOS);
  registry.Add("TI_ACTIPOS", &TI_ACTIPOS);
  registry.Add("TI_AAJUSTES", &TI_AAJUSTES);
  registry.Add("TI_ACAJUSTES", &TI_ACAJUSTES);
  registry.Add("TI_ALOGICO", &TI_ALOGICO);
  registry.Add("TI_AOPERA", &TI_AOPERA);
  registry.Add("TI_ADATOSCABH", &TI_ADATOSCABH);
  registry.Add("TI_AFUNCIONES", &TI_AFUNCIONES);
  // This one takes an argument, so a lambda unpacks it. A missing or non-numeric argument becomes
  // kind 0, and a fraction is cut off: 3.9 asks for kind 3.
  registry.Register("TI_TIPOCOL", [](std::span<const xb::Value> args) {
    const int kind = !args.empty() && args[0].IsNumber() ? static_cast<int>(args[0].AsNumber()) : 0;
    return xb::Value(TI_TIPOCOL(kind));
  });
}

}  // namespace reports
