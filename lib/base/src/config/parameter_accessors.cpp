// The company parameters' accessors, generated from the tables below, and their special rules.
#include "base/parameter_accessors.h"

#include <array>

#include "base/company_parameters.h"
#include "base/data_paths.h"
#include "process/call_args.h"
#include "xbase/registry.h"
#include "xbase/text_functions.h"

namespace base {
namespace {

// Loaded by LCLAVES from the field of the same name, in this order (CCODEMP and CCODEMP2 are the
// data paths' accessors; CDNICIF has its own rule).
constexpr std::string_view kLoaded[] = {
    "CTITLIS",    "CLOCALIDAD", "NDECCANT",   "NDECCOMP",   "NDECPORC",   "LCTRLSTOCK",
    "LNOSTK",     "LSTKPYP",    "LAVISOINV",  "NIVAPORTES", "NIVASERV",   "LPAGADOS",
    "LDESCRIP",   "LCOMPRA",    "LORDPROD",   "LIRPFAGR",   "LNUMPRE",    "LNUMPED",
    "LNUMALB",    "LCOMPEDP",   "LCOMPEDC",   "LCOMALBC",   "LCOMFACC",   "LCOMFACP",
    "LCOMPREP",   "LCOMPREF",   "LMETER",     "NCOSTEPROM", "NRECFINANC", "LCTRLUB",
    "CLITUB1",    "NPOSUB1",    "CLITUB2",    "NPOSUB2",    "CLITUB3",    "NPOSUB3",
    "LCMPRECLI",  "LCMPEDCLI",  "LCMALBCLI",  "LCMFACCLI",  "LCMPEDPRO",  "LCMALBPRO",
    "CALMACEN",   "CSERIE",     "NTIPOIVA",   "LRECARGO",   "LRECFACPRO", "CFAMSERV",
    "CPROVCONT",  "CPAGOCONT",  "LCAJAUNICA", "CCAJAUNICA", "CCODEMP",    "CCODEMP2",
    "CCTACLI",    "CCTAPRO",    "CVENCLI",    "CABONOS",    "CVENCALLE",  "CCTAVENS",
    "CANTCLI",    "CANTCLINIC", "CGRPSERV",   "CCTAIRPF",   "CSUBPORTES", "CSUBCTACLI",
    "CSUBCTAACL", "CSCTAANNIC", "CSCTASUPL",  "CSCTAPV",    "CSCTADPP",   "CSCDPPNIC",
    "CSCTARFIN",  "CCLAVEPASO", "LACTCONMOD", "LACTCONMOP", "CDNICIF",    "CORDENANTE",
    "CENTIDAD",   "CAGENCIA",   "LSERIEREC",  "LGRAFCLI",   "LMULAGEN",   "LGENEASI",
    "PGCADAPNIC", "LASIENUNIC", "LIVAINCL",   "LNUMPEDP",   "LNUMALBP",   "LDTOPP",
    "LDTOESP",    "LRECFINANC", "LUNIDADES",  "CLITERAL1",  "CLITERAL2",  "LVENTAA",
    "LVENTAF",    "LVENTAALBB", "LVENTAORDB", "LIVA",       "CGRPCONT",   "CLITPROP1",
    "CLITPROP2",  "LINCPORT",   "CSCTACOMPC", "CSCTADEVC",  "CSPORTESC",  "CSCTAIRPFC",
    "CSCTARFINC", "CSCTADPPC",  "CSCDPPCNIC", "CCTACPRAS",  "CCTADEVC",   "CCTACPRASS",
    "CGRPCPRASS", "CSCTAFRECV", "CSCTAFRECC", "CCONTRASP",  "LCVENBAJCO", "LCODBAR",
    "NPORCBENMI", "CCODDIVEMP", "LDUALEMP",   "CCODGRU_EC", "CPAGO_EC",   "NDTO_EC",
    "NCOPFAC_EC", "NIVA_EC",    "LREQ_EC",    "CCODDEF_EC", "CSERDEF_EC", "CPAGO_EP",
    "NIVA_EP",    "CCODDEF_EP", "CSERDEF_EP", "CCTAREM_EC", "CCODPRO_EC", "CCODPRO_EP",
    "LACTCONPR",  "SEGINGGAS",
};

// Plain accessors besides those of the list that have no rule of their own.
constexpr std::string_view kOtherPlain[] = {
    "NDECCANTT", "LCTRLBAJMIN", "LCOMALBP", "NCOSTESTRUCT", "LOPENZOLTE", "LDATOSZOLTE",
    "NPROPERTY", "CNOMEMPRESA", "LBASCULA", "LCAJON",       "LTICKETS",   "LVISOR",
};

// The list's names that are not plain accessors of this store.
bool HasOwnRule(std::string_view name) {
  return name == "CCODEMP" || name == "CCODEMP2" || name == "CDNICIF";
}

// The names served by the simple store: kLoaded without the three special names, followed by
// kOtherPlain. The list is built once, on the first call, and its views stay valid because they
// point at string literals.
const std::vector<std::string_view>& Plain() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> all;
    for (std::string_view name : kLoaded) {
      // Without this filter the registration loop would also give these three names a plain
      // accessor.
      if (!HasOwnRule(name)) all.push_back(name);
    }
    all.insert(all.end(), std::begin(kOtherPlain), std::end(kOtherPlain));
    return all;
  }();
  return names;
}

// Stores the argument (when given) and answers the NEW value.
xb::Value StoreAnswerNew(std::string_view slot, const xb::Value& value) {
  // SwapParameter answers the value held before the call, so the new one has to be read back.
  SwapParameter(slot, value);
  return ParameterValue(slot);
}

xb::Value TrimmedText(const xb::Value& value) {
  // Anything but text passes through unchanged, so an unset value stays unset.
  return value.IsText() ? xb::Value(xb::AllTrim(value.AsText())) : value;
}

// The previous text trimmed, "" when it was unset.
xb::Value TrimmedOrEmpty(std::string_view slot, const xb::Value& value) {
  const xb::Value before = SwapParameter(slot, value);
  // A previous value of any type other than text also answers "".
  return before.IsText() ? xb::Value(xb::AllTrim(before.AsText())) : xb::Value("");
}

xb::Value FalseWhenUnset(std::string_view slot, const xb::Value& value) {
  const xb::Value before = SwapParameter(slot, value);
  // Only an unset slot becomes false; a stored value of whatever type is answered as it is.
  return before.IsNil() ? xb::Value(false) : before;
}

// A record slot, holding an array of `size` unset elements until it is first set.
xb::Value SeededRecord(std::string_view slot, size_t size, const xb::Value& value) {
  // Seeding comes before the swap, so even the very first call that stores a record answers an
  // array of blanks and not nil.
  if (ParameterValue(slot).IsNil()) SwapParameter(slot, xb::Value::NewArray(size));
  return SwapParameter(slot, value);
}

// Reads one element, counted from 1, without replacing the record. The size is needed because this
// call may be the first to touch the slot and then seeds it. A record that is not an array, or is
// too short, answers nil.
xb::Value ElementOf(std::string_view slot, size_t size, size_t element) {
  const xb::Value record = SeededRecord(slot, size, {});
  if (!record.IsArray() || record.AsArray()->size() < element) return {};
  return (*record.AsArray())[element - 1];
}

xb::Value CDNICIF(const xb::Value& code) {
  // A call without text skips the formatting and goes straight to the slot, so CDNICIF can be read
  // without changing it.
  if (!code.IsText()) return SwapParameter("CDNICIF", code);
  // The second trim is for a cut that ends in a blank: "12345678 Z" is cut to "12345678 ", trimmed
  // to "12345678" and padded to "012345678". Longer codes lose what follows the ninth character.
  // The answer is still the previous value.
  const std::string first_nine = xb::AllTrim(xb::AllTrim(code.AsText()).substr(0, 9));
  return SwapParameter("CDNICIF", xb::Value(xb::PadL(first_nine, 9, '0')));
}

xb::Value NTIPOIRPF(std::span<const xb::Value> args) {
  const xb::Value kind = Arg(args, 0);
  // This is a substring test, so "A", "C", "AC" and also "" choose the first slot, while "B" and
  // anything that is not text choose the other. Lower case does not match.
  const bool first =
      kind.IsText() && std::string_view("AC").find(kind.AsText()) != std::string_view::npos;
  return SwapParameter(first ? "NTIPOIRPF.AC" : "NTIPOIRPF.OTHER", Arg(args, 1));
}

// The value comes first and the code second, the reverse of NTIPOIRPF. Each known code has a slot
// of its own; an unknown code stores nothing and answers nil.
xb::Value LMPAGO(std::span<const xb::Value> args) {
  const xb::Value code = Arg(args, 1);
  if (!code.IsText()) return {};
  for (const char* known : {"19", "28", "37"}) {
    if (code.AsText() == known) return SwapParameter(std::string("LMPAGO.") + known, Arg(args, 0));
  }
  return {};
}

}  // namespace

std::span<const std::string_view> LoadedParameterNames() { return kLoaded; }
std::span<const std::string_view> PlainParameterNames() { return Plain(); }

// Goes through the registry and not to the slot, so a caller such as LCLAVES gets the accessor's
// own rule, for example the padding of CDNICIF.
xb::Value Parameter(std::string_view name, std::initializer_list<xb::Value> args) {
  return xb::Functions().Call(name, args);
}

// The sizes of these records are repeated in the ElementOf calls below and must agree with them,
// because whichever call comes first creates the array.
xb::Value ASTEMPRESA(const xb::Value& record) { return SeededRecord("ASTEMPRESA", 49, record); }
xb::Value ASTTICKETS(const xb::Value& record) { return SeededRecord("ASTTICKETS", 43, record); }
xb::Value ASTCLAVES(const xb::Value& record) { return SeededRecord("ASTCLAVES", 1, record); }

void RegisterParameterAccessorFunctions(xb::FunctionRegistry& registry) {
  for (std::string_view name : Plain()) {
    // The closure keeps its own copy of the name as the slot to use. These accessors answer the
    // value held before the call, as SwapParameter does.
    registry.Register(name, [slot = std::string(name)](std::span<const xb::Value> args) {
      return SwapParameter(slot, Arg(args, 0));
    });
  }
  registry.Add("CDNICIF", &CDNICIF);
  registry.Register("NTIPOIRPF", &NTIPOIRPF);
  registry.Register("LMPAGO", &LMPAGO);
  registry.Register("CPATHINTERNET", [](std::span<const xb::Value> a) {
    // Only the answer is trimmed; the slot keeps the text as it was given.
    return TrimmedText(StoreAnswerNew("CPATHINTERNET", Arg(a, 0)));
  });
  for (const char* name : {"CLOGOEMPRESA", "LLOGOTRANSP", "LLOGOADJUST"}) {
    registry.Register(
        name, [name](std::span<const xb::Value> a) { return StoreAnswerNew(name, Arg(a, 0)); });
  }
  for (const char* name : {"CRUTAZOLTE", "CINDEXZELMAR"}) {
    registry.Register(
        name, [name](std::span<const xb::Value> a) { return TrimmedOrEmpty(name, Arg(a, 0)); });
  }
  registry.Register("CDRIVERZELMAR", [](std::span<const xb::Value> a) {
    const xb::Value before = SwapParameter("CDRIVERZELMAR", Arg(a, 0));
    const std::string driver = before.IsText() ? xb::AllTrim(before.AsText()) : std::string();
    // Only "DBFNTX", in upper case, is answered as stored. Every other setting, an unset one
    // included, answers "ADS". As with the plain accessors, the answer reflects the value before
    // this call.
    return xb::Value(driver == "DBFNTX" ? driver : std::string("ADS"));
  });
  // Derived from CRUTAZOLTE and never stored; arguments are ignored. No separator is added, so the
  // stored path needs its own final backslash: "C:\DATA\" becomes "C:\DATA\EMP\" when LNEWZOLTE
  // answers true.
  registry.Register("CPATHZOLTE", [](std::span<const xb::Value>) {
    return xb::Value(std::string(TrimmedOrEmpty("CRUTAZOLTE", {}).TextOr()) +
                     (LNEWZOLTE() ? "EMP\\" : ""));
  });
  registry.Register("NDESGLOSE", [](std::span<const xb::Value> a) {
    const xb::Value before = SwapParameter("NDESGLOSE", Arg(a, 0));
    // Any previous value that is not a number answers 0. CPICSUBC reads this slot directly and
    // applies its own fallback.
    return before.IsNumber() ? before : xb::Value(0.0);
  });
  for (const char* name : {"LORGANIZA", "LBRELKO"}) {
    registry.Register(
        name, [name](std::span<const xb::Value> a) { return FalseWhenUnset(name, Arg(a, 0)); });
  }
  registry.Register("NNIVEL", [](std::span<const xb::Value> a) {
    const xb::Value before = SwapParameter("NNIVEL", Arg(a, 0));
    // Only an unset level becomes 0, whereas NDESGLOSE replaces every value that is not a number.
    return before.IsNil() ? xb::Value(0.0) : before;
  });
  registry.Add("ASTEMPRESA", &ASTEMPRESA);
  registry.Add("ASTTICKETS", &ASTTICKETS);
  registry.Add("ASTCLAVES", &ASTCLAVES);
  registry.Register(
      "APARAMS", [](std::span<const xb::Value> a) { return SwapParameter("APARAMS", Arg(a, 0)); });
  // Elements are counted from 1, and the answer is nil until ASTEMPRESA has been given a record
  // that fills this one.
  registry.Register("LPUNTOVERDE",
                    [](std::span<const xb::Value>) { return ElementOf("ASTEMPRESA", 49, 39); });
  registry.Register("ASTTICKE37",
                    [](std::span<const xb::Value>) { return ElementOf("ASTTICKETS", 43, 37); });
  registry.Register("ASTTICKE38",
                    [](std::span<const xb::Value>) { return ElementOf("ASTTICKETS", 43, 38); });
  registry.Register("QZNOMZOLTE", [](std::span<const xb::Value>) { return xb::Value("Zelmar"); });
  registry.Add("LCLAVES", &LCLAVES);
  registry.Add("COPIAFT", &COPIAFT);
}

}  // namespace base
