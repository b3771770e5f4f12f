// The Supervisor's restore of one report from the delivered copies DInfo1..DInfo8 inside the
// report generator: the delivered copies opened beside the dictionary's own tables, the
// delivered reports listed, and one report restored (the row copies are those of RestoreReport).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "reports/report_restore.h"

namespace reports {

class TDictQZ;

inline constexpr std::string_view kSupervisorOnlyText =
    "Esta opción es de uso exclusivo del usuario Supervisor.";
inline constexpr std::string_view kExclusiveInformesText =
    "Es necesario tener acceso exclusivo al fichero de informes.";
inline constexpr std::string_view kRestoreOpenFailedText =
    "Imposible abrir ficheros para la restauración.";
inline constexpr std::string_view kNoRestoreAccessText =
    "No dispone de acceso para recuperar este informe.";
inline constexpr std::string_view kRestoreWarningText =
    "Este proceso devolverá el informe seleccionado al estado inicial. Si Vd. modificó este "
    "informe, perderá "
    "todos los cambios realizados. Opere con extrema precaución.";
inline constexpr std::string_view kRestoreQuestion = " ¿ Desea restaurar el informe ?";
inline constexpr std::string_view kRestoredText = "Informe restaurado.";

// DInfo1..DInfo8 of the dictionary's folder opened exclusively, the live tables being the
// dictionary's own open ones; "Imposible abrir ficheros para la restauración." and nullptr when
// they cannot be opened.
std::unique_ptr<DefinitionView> OpenDeliveredCopies(const TDictQZ& dictionary);

// One report of the delivered copies.
struct DeliveredReport {
  std::string code, description, category, subcat;
};
// The delivered reports (DInfo1), in the copy's order.
std::vector<DeliveredReport> DeliveredReports(DefinitionAreas& view);
// The delivered report of the code (empty code when DInfo1 lacks it).
DeliveredReport DeliveredReportOf(DefinitionAreas& view, std::string_view code);
// The text a category of the delivered reports is listed under: its description in the
// delivered categories, else in the live ones, else the code itself.
std::string DeliveredCategoryText(DefinitionAreas& view, std::string_view category);
// Whether the delivered report's category is missing from the live categories (as a report
// category).
bool DeliveredCategoryMissing(DefinitionAreas& view, std::string_view code);

// TI_RECUPERAINF: when the live report exists, the user needs full access to it ("No dispone de
// acceso para recuperar este informe.", " Acceso denegado"), is warned and asked " ¿ Desea
// restaurar el informe ?" ("Atención, confirme"); then the report is restored (RestoreReport,
// with the category given when one had to be chosen) and "Informe restaurado." (" Información")
// is shown. True when restored.
bool TI_RECUPERAINF(DefinitionAreas& view, std::string_view code, std::string_view category = {},
                    std::string_view user = {});

}  // namespace reports
