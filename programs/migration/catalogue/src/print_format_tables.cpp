// The document print formats: the company's headers (WCabDoc) and items (WLinDoc, WLinDocC)
// take the origin's formats in place of the template's of the same document types, keeping the
// formats new in 2006 an older origin lacks; the items then follow the delivered item catalogue
// (WItemDoc). With the first company the installation's fonts and item catalogue.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "migration/opened_table.h"
#include "migration/origin_tables.h"
#include "migration/print_formats.h"
#include "migration/progress.h"
#include "migration/table_fills.h"
#include "migration/table_lookups.h"
#include "migration/tablas.h"
#include "tablas_support.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
#include "xbase/file_path.h"
#include "xbase/file_services.h"
#include "xbase/text_functions.h"

namespace migration {
namespace {

using xb::Value;

constexpr const char* kOriginFormats = "WCABDOCANT";
const char* const kLiterals2005[] = {"Entrega Inicial", "Entrega Inicial (Euros)", "Cambio Inicial",
                                     "Cambio Inicial (Euros)"};

// The distinct CTIPO values of the origin's WCabDoc.
std::set<std::string> OriginTypes(const std::string& folder) {
  std::set<std::string> types;
  if (!FolderHolds(folder, "WCabDoc.Dbf")) return types;
  WithOriginTable(folder, "WCabDoc", "WCABDOCTIPOS", [&](xb::WorkArea& origin) {
    ForEachRecord(origin,
                  [&] { types.insert(std::string(OriginField(origin, "CTIPO").TextOr())); });
  });
  return types;
}

std::string TypeOfItem(xb::WorkArea& area) {
  return xb::Left(FieldValue(area, "CCODIGO").TextOr(), 2);
}

// Runs `body` with the origin's format headers open (alias WCABDOCANT, in format-key order) so
// that ACTUALIZARESTEFORMATO can look the kept formats up.
void WithOriginFormats(const StepContext& context, const std::function<void()>& body) {
  WithOriginTable(context.folders.origin, "WCabDoc", kOriginFormats, [&](xb::WorkArea& origin) {
    xb::OrderSetFocus(origin, "wCabDoc");
    body();
  });
}

// Deletes the template rows of the origin's types but the kept formats.
void DeleteTemplateFormats(const StepContext& context, const std::set<std::string>& types,
                           const std::function<std::string(xb::WorkArea&)>& type_of,
                           const std::function<std::string(xb::WorkArea&)>& key_of) {
  xb::WorkArea& area = *context.destination;
  ForEachRecord(area, [&] {
    if (types.contains(type_of(area)) &&
        !ACTUALIZARESTEFORMATO(key_of(area), kOriginFormats, context.run.profile))
      area.Delete();
  });
}

void Headers(const StepContext& context) {
  if (!context.run.LaterLevel() || !FolderHolds(context.folders.origin, "WCabDoc.Dbf")) return;
  xb::WorkArea& area = *context.destination;
  const std::set<std::string> types = OriginTypes(context.folders.origin);
  WithOriginFormats(context, [&] {
    DeleteTemplateFormats(
        context, types,
        [](xb::WorkArea& a) { return std::string(FieldValue(a, "CTIPO").TextOr()); },
        [](xb::WorkArea& a) {
          // The format key: type and code ("13" + "TKC"), as the items' CCODIGO holds it.
          return xb::RTrim(std::string(FieldValue(a, "CTIPO").TextOr()) +
                           std::string(FieldValue(a, "CCODIGO").TextOr()));
        });
  });
  WithOriginTable(context.folders.origin, "WCabDoc", "WCABDOCCOPIA", [&](xb::WorkArea& origin) {
    xb::Areas().Select(area.number());
    AppendByName(area, origin);
  });
}

struct ItemRules {
  std::string table;
  bool supplier_and_totals = false;  // WLinDoc's own corrections
};

// The origin's items of its own types appended one by one (by name).
void AppendItemsOfTypes(xb::WorkArea& area, xb::WorkArea& origin,
                        const std::set<std::string>& types) {
  ForEachRecord(origin, [&] {
    if (!types.contains(TypeOfItem(origin))) return;
    if (area.AppendBlank()) {
      for (int pos = 1; pos <= area.FCount(); ++pos) {
        // By name, as an append: a field the origin lacks stays empty.
        const Value value = OptionalOriginField(origin, area.FieldName(pos));
        if (!value.IsNil()) area.FieldPut(pos, value);
      }
    }
  });
}

void FollowItemCatalogue(const StepContext& context, xb::WorkArea& area) {
  xb::AreaGuard keep;
  const std::string items = xb::PathJoin(context.folders.templates, "WItemDoc.dbf");
  if (!xb::FileExists(items)) return;
  // Its rows are not written by a company's step; its tag is made when missing (the run erases
  // the installation's indexes before the first company, whose own step on it comes later).
  const OpenedTable opened = DestinationTable(items, "WITEMDOCR");
  if (!opened) {
    RecordSkipped(items, "no se ha podido abrir");
    return;
  }
  xb::WorkArea& catalogue = *opened;
  if (!xb::OrderSetFocus(catalogue, "wItemDoc") &&
      !CreateTags(catalogue, {{.name = "wItemDoc", .key = "nClave"}})) {
    RecordSkipped(items, "no tiene su índice wItemDoc");
  } else {
    xb::OrderSetFocus(area, 2);
    for (int key : {1002, 1003, 1247, 1248}) ACTDOCUMEN(key, area.alias(), "WITEMDOCR");
    if (!context.run.profile.lDesde2012) {
      std::vector<int> keys;
      ForEachRecord(catalogue,
                    [&] { keys.push_back(static_cast<int>(FieldNumber(catalogue, "NCLAVE"))); });
      keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
      for (int key : keys) ACTDOCUMEN2012(key, area.alias(), "WITEMDOCR");
    }
  }
}

void Items(const StepContext& context, const ItemRules& rules) {
  xb::WorkArea& area = *context.destination;
  const OriginProfile& p = context.run.profile;
  if (context.run.LaterLevel() && FolderHolds(context.folders.origin, rules.table + ".Dbf")) {
    const std::set<std::string> types = OriginTypes(context.folders.origin);
    WithOriginFormats(context, [&] {
      DeleteTemplateFormats(context, types, TypeOfItem, [](xb::WorkArea& a) {
        return xb::RTrim(FieldValue(a, "CCODIGO").TextOr());
      });
    });
    WithOriginTable(context.folders.origin, rules.table, "WLINDOCANT",
                    [&](xb::WorkArea& origin) { AppendItemsOfTypes(area, origin, types); });
    ForEachRecord(area, [&] {
      if (area.Deleted() || !types.contains(TypeOfItem(area))) return;
      const std::string code = xb::RTrim(FieldValue(area, "CCODIGO").TextOr());
      const std::string field = std::string(FieldValue(area, "CCAMPO").TextOr());
      if (rules.supplier_and_totals &&
          std::string(FieldValue(area, "CFICHERO").TextOr()).starts_with("( Proveedor )") &&
          field.starts_with("cNacion")) {
        area.Delete();
        return;
      }
      if (!p.lConConfig) {
        if (rules.supplier_and_totals && (code.ends_with("12") || code.ends_with(" 3")) &&
            field.starts_with("nTotal")) {
          FieldPut(area, "CCAMPO", Value("nTotBruto"));
        }
        FieldPut(area, "NFMTFECHA", Value(1));
      }
      if (!rules.supplier_and_totals && !p.lConVersion) FieldPut(area, "NLINEA", Value(1));
    });
  }
  if (!p.lDesde2005) {
    ForEachRecord(area, [&] {
      const int key = static_cast<int>(FieldNumber(area, "NCLAVE"));
      if (key >= 434 && key <= 437) FieldPut(area, "CLITERAL", Value(kLiterals2005[key - 434]));
    });
  }
  FollowItemCatalogue(context, area);
}

}  // namespace

void ConvertPrintFormats(const StepContext& context) {
  RunTableSteps({{.table = "WCabDoc", .tags = {{"wCabDoc", "cTipo + cCodigo"}}, .after = {Headers}},
                 {.table = "WLinDoc",
                  .tags = {{"wLinDoc", "cCodigo + Str( nLinea, 4 ) + Str( nColumna, 5 )"},
                           {"nClave", "nClave"}},
                  .after = {[](const StepContext& c) {
                    Items(c, {.table = "WLinDoc", .supplier_and_totals = true});
                  }}},
                 {.table = "WLinDocC",
                  .tags = {{"wLinDocC", "cCodigo + Str( nLinea, 2 ) + Str( nColumna, 5 )"},
                           {"nClave", "nClave"}},
                  .after = {[](const StepContext& c) { Items(c, {.table = "WLinDocC"}); }}}},
                context);
}

void ConvertInstallationPrintTables(const StepContext& company, const std::string& installation,
                                    const std::string& origin_dbf) {
  const StepContext context{{installation, origin_dbf, installation}, company.run};
  RunTableSteps(
      {{.table = "Fonts",
        .tags = {{"Fonts", "nFont"}},
        .after = {[](const StepContext& c) {
          if (c.run.origin_level != 9 || !FolderHolds(c.folders.origin, "Fonts.dbf")) return;
          xb::WorkArea& area = *c.destination;
          WithOriginTable(c.folders.origin, "Fonts", "FONTSANT", [&](xb::WorkArea& origin) {
            std::set<double> fonts;
            ForEachRecord(origin, [&] { fonts.insert(OriginField(origin, "NFONT").NumberOr(0)); });
            ForEachRecord(area, [&] {
              if (fonts.contains(FieldNumber(area, "NFONT"))) area.Delete();
            });
            xb::Areas().Select(area.number());
            AppendByName(area, origin);
          });
        }}},
       {.table = "WItemDoc",
        .tags = {{"wItemDoc", "nClave"}},
        .after = {[](const StepContext& c) {
          if (c.run.profile.lDesde2005) return;
          xb::WorkArea& area = *c.destination;
          ForEachRecord(area, [&] {
            const int key = static_cast<int>(FieldNumber(area, "NCLAVE"));
            if (key >= 434 && key <= 437)
              FieldPut(area, "CLITERAL", Value(kLiterals2005[key - 434]));
          });
        }}}},
      context);
}

}  // namespace migration
