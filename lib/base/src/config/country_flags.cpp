// The flag names in the order of their resource numbers.
#include "base/country_flags.h"

#include <windows.h>

#include <array>

#include "base/table_access.h"
#include "kit/dialogs.h"
#include "xbase/area_guard.h"
#include "xbase/registry.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace base {
namespace {

// Turns flag names into bitmap resource numbers and keeps the flags of the Bandera table in three
// parallel lists. The list functions load them on first use through LoadedFlags, and CARGABANDERAS
// can be called to read the table again. The lists own their bitmaps: a reload or ForgetFlags
// deletes them, so handles obtained earlier must not be used after that.
constexpr int kFirstFlag = 30001;

// The position is the data: "BAN_PORT" is 30001, "BAN_USA" 30002 and the last, "BAN_YUG", 30083.
// Inserting or moving a name would shift the number of those after it, so additions belong at the
// end.
constexpr std::array<std::string_view, 83> kFlagNames = {
    "BAN_PORT", "BAN_USA",  "BAN_EURO", "BAN_ESPA", "BAN_FRAN", "BAN_GRBR", "BAN_ALEM", "BAN_ITAL",
    "BAN_BELG", "BAN_HOLA", "BAN_LUXE", "BAN_AUT",  "BAN_DINA", "BAN_GREC", "BAN_FINL", "BAN_SUEC",
    "BAN_IRLA", "BAN_SURA", "BAN_ARGE", "BAN_AUST", "BAN_BOLI", "BAN_BRAS", "BAN_CANA", "BAN_CHIL",
    "BAN_CHIN", "BAN_COLO", "BAN_RICA", "BAN_CUBA", "BAN_SALV", "BAN_ECUA", "BAN_INDI", "BAN_JAPO",
    "BAN_MARR", "BAN_MEJI", "BAN_MONG", "BAN_NORU", "BAN_PERU", "BAN_POLO", "BAN_RPDO", "BAN_SUIZ",
    "BAN_URUG", "BAN_VENE", "BAN_SING", "BAN_EMIR", "BAN_ISLA", "BAN_ISRA", "BAN_PANA", "BAN_ANGO",
    "BAN_CABO", "BAN_GUIN", "BAN_MOZA", "BAN_REST", "BAN_ALB",  "BAN_AND",  "BAN_ARM",  "BAN_AZB",
    "BAN_BOS",  "BAN_BULG", "BAN_CHIP", "BAN_CRO",  "BAN_VAT",  "BAN_EST",  "BAN_GEOR", "BAN_GUAT",
    "BAN_HOND", "BAN_HUNG", "BAN_LIEC", "BAN_LIT",  "BAN_MALT", "BAN_MOLD", "BAN_MONC", "BAN_NIC",
    "BAN_NORM", "BAN_PARG", "BAN_RUM",  "BAN_RUS",  "BAN_SMAR", "BAN_SLK",  "BAN_SLN",  "BAN_TURQ",
    "BAN_TURK", "BAN_UZB",  "BAN_YUG",
};

// Element n of each list comes from the same table row; code that adds to one must add to all
// three.
struct FlagLists {
  bool loaded = false;
  std::vector<std::string> countries;
  std::vector<intptr_t> bitmaps;
  std::vector<int> numbers;
};

FlagLists& Flags() {
  static FlagLists flags;
  return flags;
}

// Tests the flag and not the list sizes, so a table that gave no rows isn't opened again on each
// request.
const FlagLists& LoadedFlags() {
  if (!Flags().loaded) CARGABANDERAS();
  return Flags();
}

template <class T>
xb::Value ListValue(const std::vector<T>& items) {
  auto list = std::make_shared<xb::Array>();
  for (const T& item : items) {
    if constexpr (std::is_same_v<T, std::string>) {
      list->emplace_back(item);
    } else {
      list->emplace_back(static_cast<double>(item));
    }
  }
  return xb::Value(list);
}

}  // namespace

void CARGABANDERAS() {
  // Must come first: it deletes the bitmaps of an earlier load, whose handles would otherwise be
  // lost when the lists are refilled.
  ForgetFlags();
  FlagLists& flags = Flags();
  // Set before the open, so a table that can't be opened leaves empty lists that still count as
  // loaded.
  flags.loaded = true;
  const xb::AreaGuard selected;
  if (!LNETUSE("..\\DBF\\Bandera", {.seconds = 0, .alias = "Banderas"})) return;
  xb::WorkArea& area = xb::Areas().Current();
  const int name_field = area.FieldPos("NOMBRE");
  const int country_field = area.FieldPos("CPAIS");
  // The field tests sit in the loop condition, so a table lacking either column yields no rows at
  // all.
  for (area.GoTop(); name_field != 0 && country_field != 0 && !area.Eof(); area.Skip()) {
    const int number = CBA2NBA(xb::AllTrim(area.FieldGet(name_field).TextOr()));
    // An unknown name has number 0 and gets no bitmap, but its row is still added with zeros to
    // keep the lists aligned.
    const HBITMAP bitmap =
        number == 0 ? nullptr : LoadBitmapA(kit::GETRESOURCES(), MAKEINTRESOURCEA(number));
    flags.countries.emplace_back(area.FieldGet(country_field).TextOr());
    flags.bitmaps.push_back(reinterpret_cast<intptr_t>(bitmap));
    flags.numbers.push_back(number);
  }
  area.Close();
}

const std::vector<std::string>& ANBANDERAS() { return LoadedFlags().countries; }
const std::vector<intptr_t>& ARBANDERAS() { return LoadedFlags().bitmaps; }
const std::vector<int>& ABBANDERAS() { return LoadedFlags().numbers; }

void ForgetFlags() {
  for (intptr_t bitmap : Flags().bitmaps) {
    // LoadBitmapA hands ownership to the caller, so each handle needs its DeleteObject; rows
    // without a bitmap hold 0.
    if (bitmap != 0) DeleteObject(reinterpret_cast<HBITMAP>(bitmap));
  }
  Flags() = FlagLists{};
}

// The comparison is exact, including case. 0 can't be confused with a flag, as the numbers start
// at 30001.
int CBA2NBA(std::string_view name) {
  for (size_t i = 0; i < kFlagNames.size(); ++i) {
    if (kFlagNames[i] == name) return kFirstFlag + static_cast<int>(i);
  }
  return 0;
}

void RegisterCountryFlagFunctions(xb::FunctionRegistry& registry) {
  registry.Add("CBA2NBA", &CBA2NBA);
  registry.Register("CARGABANDERAS", [](std::span<const xb::Value>) {
    CARGABANDERAS();
    return xb::Value();
  });
  registry.Register("ANBANDERAS",
                    [](std::span<const xb::Value>) { return ListValue(ANBANDERAS()); });
  registry.Register("ARBANDERAS",
                    [](std::span<const xb::Value>) { return ListValue(ARBANDERAS()); });
  registry.Register("ABBANDERAS",
                    [](std::span<const xb::Value>) { return ListValue(ABBANDERAS()); });
}

}  // namespace base
