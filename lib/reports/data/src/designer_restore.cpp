// Restoring one report from the delivered copies inside the report generator.
#include "reports/designer_restore.h"

#include "area_fields.h"
#include "dict_rows.h"
#include "kit/message_boxes.h"
#include "reports/designer_rows.h"
#include "reports/dict_qz.h"
#include "reports/dictionary_tables.h"
#include "reports/report_access.h"

namespace reports {
namespace {

// The values fill DeliveredReport by position, so their order must follow its declaration.
DeliveredReport ReadDelivered(xb::WorkArea& row) {
  return {xb::AllTrim(FieldText(row, "INFORME")), xb::AllTrim(FieldText(row, "DESCRIPC")),
          xb::AllTrim(FieldText(row, "CATEGORIA")), xb::AllTrim(FieldText(row, "SUBCAT"))};
}

// Selects the first order and moves the area, leaving it on the report's row when the answer is
// true.
bool LiveReportExists(xb::WorkArea& informes, std::string_view code) {
  xb::OrderSetFocus(informes, 1);
  return informes.Seek(xb::Value(CodeKey(code))) && SameCode(informes, "INFORME", code);
}

}  // namespace

// The caller owns the view returned; on failure the user has already been told and the result is
// null.
std::unique_ptr<DefinitionView> OpenDeliveredCopies(const TDictQZ& dictionary) {
  // The place in this list is the index into LiveDefinitionAreas, so the two must keep the same
  // order and length.
  constexpr ViewSlot kSlots[] = {kVInformes, kVCondicio, kVColumnas, kVRecol,
                                 kVCnfColum, kVInicial,  kVCategor,  kVSubCat};
  LiveDefinitionAreas live{};
  bool all_open = true;
  for (size_t i = 0; i < live.size(); ++i) {
    live[i] = xb::Areas().AreaOfAlias(dictionary.Alias(kSlots[i]));
    // An area number of 0 means that the alias is not open, and a single one is enough to give up
    // before a view is made.
    all_open = all_open && live[i] != 0;
  }
  std::unique_ptr<DefinitionView> view;
  if (all_open) view = std::make_unique<DefinitionView>(dictionary.cPath, &live, true);
  if (view == nullptr || !view->open()) {
    kit::ShowBox(kit::BoxKind::Alert, std::string(kRestoreOpenFailedText));
    return nullptr;
  }
  return view;
}

std::vector<DeliveredReport> DeliveredReports(DefinitionAreas& view) {
  std::vector<DeliveredReport> reports;
  if (!view.open()) return reports;
  const base::KeptPosition place(view.Delivered(kDInformes));
  ForEachDictRow(view.Delivered(kDInformes), [&](xb::WorkArea& row) {
    reports.push_back(ReadDelivered(row));
    return true;
  });
  return reports;
}

// When the view is closed or the code is not delivered, the result has an empty code, which
// DeliveredCategoryMissing tests.
DeliveredReport DeliveredReportOf(DefinitionAreas& view, std::string_view code) {
  DeliveredReport report;
  if (!view.open()) return report;
  const base::KeptPosition place(view.Delivered(kDInformes));
  ForEachDictRow(view.Delivered(kDInformes), [&](xb::WorkArea& row) {
    if (!SameCode(row, "INFORME", code)) return true;
    report = ReadDelivered(row);
    return false;
  });
  return report;
}

std::string DeliveredCategoryText(DefinitionAreas& view, std::string_view category) {
  if (!view.open()) return std::string(category);
  // The delivered categories are asked first and the live ones next; a blank description counts as
  // not found. If neither has a text, the category code itself is returned, so the caller has
  // something to show for any nonempty code.
  for (xb::WorkArea* categories : {&view.Delivered(kDCategor), &view.Live(kDCategor)}) {
    const base::KeptPosition place(*categories);
    std::string description;
    ForEachDictRow(*categories, [&](xb::WorkArea& row) {
      if (!SameCode(row, "CATEGORIA", category)) return true;
      description = xb::AllTrim(FieldText(row, "DESCRIPC"));
      return false;
    });
    if (!description.empty()) return description;
  }
  return std::string(category);
}

bool DeliveredCategoryMissing(DefinitionAreas& view, std::string_view code) {
  const DeliveredReport report = DeliveredReportOf(view, code);
  // A report that is not among the delivered ones gives false, not a missing category. An empty
  // category does count as missing, since LVALIDCATEGORIA refuses it.
  return !report.code.empty() && !LVALIDCATEGORIA(view.Live(kDCategor).alias(), report.category);
}

// Access and confirmation concern only a report that exists live and would be replaced; one that
// does not is restored without questions. False covers a closed view, no access, a "no" from the
// user and a failed restore.
bool TI_RECUPERAINF(DefinitionAreas& view, std::string_view code, std::string_view category,
                    std::string_view user) {
  if (!view.open()) return false;
  xb::WorkArea& informes = view.Live(kDInformes);
  if (LiveReportExists(informes, code)) {
    // An empty user is passed as no user at all, not as a user with an empty name.
    const std::optional<std::string> who =
        user.empty() ? std::nullopt : std::optional<std::string>(user);
    // Only level 2 may restore over an existing report; any other answer ends here, before
    // anything is written.
    if (CACCESOINFORME(informes.alias(), std::string(code), true, who) != "2") {
      kit::ShowBox(kit::BoxKind::Alert, std::string(kNoRestoreAccessText), " Acceso denegado");
      return false;
    }
    kit::ShowBox(kit::BoxKind::Info, std::string(kRestoreWarningText));
    if (!kit::AskBox(kit::BoxKind::YesNo, std::string(kRestoreQuestion), "Atención, confirme"))
      return false;
  }
  if (!RestoreReport(view, code, category)) return false;
  kit::ShowBox(kit::BoxKind::Info, std::string(kRestoredText), " Información");
  return true;
}

}  // namespace reports
