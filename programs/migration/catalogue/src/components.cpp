// Production components and their products: by name with a version table, field by field from
// level 7 with the unit rule, from the previous generation's Tabla_Co; the products from the
// origin or one per article made of components; then whether each component takes its article's
// properties.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "migration/family_properties.h"
#include "migration/master_conditions.h"
#include "migration/master_files.h"
#include "migration/origin_keys.h"
#include "migration/origin_tables.h"
#include "migration/table_lookups.h"
#include "xbase/cdx_orders.h"
#include "xbase/collation.h"
#include "xbase/file_path.h"
#include "xbase/text_functions.h"

namespace migration {
namespace {

// Level 7 or later without a version table: the quantities by the unit rule.
void ComponentUnits(const StepContext& context) {
  // The units are read once, before the walk, so every component is converted by the same ones.
  const OriginUnits units = ReadOriginUnits(context.folders.origin);
  ForEachFilledRecord(context, [&units](xb::WorkArea& component, xb::WorkArea& origin) {
    // Both quantities are taken from the origin's record, not from the filled one, so the
    // NCANTIDAD that the field list copied is replaced here. A quantity that isn't a number counts
    // as 0.
    ApplyUnitRule(component, units, "NCANTIDAD", "NUNIDADES",
                  OriginField(origin, "NCANTIDAD").NumberOr(0),
                  OriginField(origin, "NUNIDADES").NumberOr(0));
  });
}

// The step starts as the copy for a later level with a version table, and each branch replaces
// only what differs. The order of the tests matters: level 0 and lOrigenTpv are ruled out first,
// so such an origin fills nothing even if it would also meet a later test.
TableStep ComponentsStep(const RunFacts& run) {
  TableStep step{.table = "Componen",
                 .tags = {{"cArtMat", "cCodArt  + cMatPrim + cProp1 + cProp2"}},
                 .pattern = Pattern::ZA,
                 .fill_if = LaterLevelHolding("Componen.dbf")};
  if (run.origin_level == 0 || run.lOrigenTpv) {
    step.fill_if = NeverFill;
  } else if (run.PreviousGeneration()) {
    // Article and material codes are stored in upper case because PropertyFlags looks articles up
    // by the upper-case code. The getter keeps the pointer it is given, so pass string literals,
    // which outlive the step.
    auto upper = [](const char* field) {
      return
          [field](xb::WorkArea& o) { return xb::Value(xb::Upper(OriginField(o, field).TextOr())); };
    };
    step.origin = "Tabla_Co";
    step.pattern = Pattern::ZF;
    step.fill_if = OriginHas("Tabla_Co.dbf");
    step.fields = {{.field = "CCODART", .value = upper("TC1")},
                   {.field = "CMATPRIM", .value = upper("TC2")},
                   {.field = "NCANTIDAD", .from = "TC3"}};
  } else if (!run.profile.lConVersion) {
    // The fill condition set at the start still holds here. ComponentUnits has to come after the
    // fill, since it works on records already filled.
    step.pattern = Pattern::ZF;
    step.fields = {{.field = "CCODART", .from = "CCODART"},
                   {.field = "CMATPRIM", .from = "CMATPRIM"},
                   {.field = "NCANTIDAD", .from = "NCANTIDAD"}};
    step.after.push_back(ComponentUnits);
  }
  return step;
}

// Without the origin's products: one per distinct article of the components, in their order.
void ProductsOfComponents(const StepContext& context) {
  xb::WorkArea& products = *context.destination;
  // Reads the converted Componen, so the components' step must have run first. If the table can't
  // be opened, no products are added.
  if (!OpenUnder(xb::PathJoin(context.folders.destination, "Componen.dbf"), "CompProd", false))
    return;
  xb::WorkArea& components = *AreaOf("CompProd");
  // Order 0 is the record order, so the products follow the sequence in which the components were
  // stored and not the cArtMat key.
  xb::OrderSetFocus(components, 0);
  std::set<std::string> seen;
  for (components.GoTop(); !components.Eof(); components.Skip()) {
    const xb::Value article = FieldValue(components, "CCODART");
    // The set refuses an article it already holds: components of A, A, B and A give the products A
    // and B. An article whose row can't be appended is passed over and not tried again at its
    // later components.
    if (!seen.insert(std::string(article.TextOr())).second || !products.AppendBlank()) continue;
    FieldPut(products, "CCODART", article);
  }
  components.Close();
}

// A Producto table in the origin is copied; without one the rows are made from the components
// after the fill. The two conditions are opposites, so the rows never come from both. An origin of
// level 0 or with lOrigenTpv gets neither.
TableStep ProductsStep(const RunFacts& run) {
  TableStep step{.table = "Producto",
                 .tags = {{"cProd1", "cCodArt"}},
                 .pattern = Pattern::ZA,
                 .fill_if = OriginHas("Producto.dbf")};
  if (run.origin_level == 0 || run.lOrigenTpv) {
    step.fill_if = NeverFill;
  } else {
    step.after.push_back([](const StepContext& context) {
      if (!FolderHolds(context.folders.origin, "Producto.dbf")) ProductsOfComponents(context);
    });
  }
  return step;
}

// Whether the material's property (in use, named by either property of the article's family)
// is taken from the article when the component names none.
bool TakesProperty(bool in_use, const std::string& material_code, const PropertyList& article,
                   const xb::Value& own) {
  // The place of the property doesn't matter: a material's first property may be the article's
  // second. With article codes T and C, a material property C in use gives true while the
  // component's own value is blank, and false once it names one.
  return in_use && (material_code == article.code1 || material_code == article.code2) &&
         xb::AllTrim(own.TextOr()).empty();
}

// For every component whose article and raw material exist, LPROP1PF and LPROP2PF.
bool PropertyFlags(const StepContext& context) {
  const std::string& d = context.folders.destination;
  // The openings stop at the first that fails. Componen is the one table written here and the one
  // opened with true.
  const bool opened = OpenUnder(xb::PathJoin(d, "Componen.dbf"), "Componen", true) &&
                      OpenUnder(xb::PathJoin(d, "Articulo.dbf"), "ArtComp", false) &&
                      OpenUnder(xb::PathJoin(d, "Familias.dbf"), "FamComp", false) &&
                      OpenUnder(xb::PathJoin(d, "Prop.dbf"), "PropComp", false);
  if (opened) {
    // The lookups by code need the first order of each of these tables to be active.
    for (const char* alias : {"ArtComp", "FamComp", "PropComp"})
      xb::OrderSetFocus(*AreaOf(alias), 1);
    xb::WorkArea& components = *AreaOf("Componen");
    xb::WorkArea& articles = *AreaOf("ArtComp");
    // The flags written in this walk are not part of the cArtMat key, so storing them doesn't move
    // a record within the order.
    for (components.GoTop(); !components.Eof(); components.Skip()) {
      // No value means the article doesn't exist, which differs from an article with an empty
      // family. The family is returned as a copy because the next lookup moves the same work area.
      const auto family_of = [&articles](const xb::Value& reference) -> std::optional<std::string> {
        if (!SeekKey(articles, xb::Value(xb::Upper(reference.TextOr())))) return std::nullopt;
        return std::string(FieldValue(articles, "CCODFAM").TextOr());
      };
      const auto article_family = family_of(FieldValue(components, "CCODART"));
      const auto material_family = family_of(FieldValue(components, "CMATPRIM"));
      // A component with either side unknown keeps the flags it was filled with.
      if (!article_family || !material_family) continue;
      PropertyList article, material;
      APROPERTY(article, *article_family, "FamComp", "PropComp");
      APROPERTY(material, *material_family, "FamComp", "PropComp");
      // The material's first property is compared with both of the article's, and CPROP1 decides
      // whether the component has its own. The second flag does the same with the second property
      // and CPROP2.
      FieldPut(components, "LPROP1PF",
               xb::Value(TakesProperty(material.in_use1, material.code1, article,
                                       FieldValue(components, "CPROP1"))));
      FieldPut(components, "LPROP2PF",
               xb::Value(TakesProperty(material.in_use2, material.code2, article,
                                       FieldValue(components, "CPROP2"))));
    }
  }
  // Runs on both paths, so tables opened before a failed opening are closed too.
  for (const char* alias : {"Componen", "ArtComp", "FamComp", "PropComp"}) CloseAlias(alias);
  return opened;
}

}  // namespace

// The order is needed: products may be derived from the converted components, and the flags are
// written on them. Each result is kept apart, so a failed step doesn't stop the next one but still
// makes the whole false.
bool ConvertComponents(const StepContext& context) {
  const RunFacts& run = context.run;
  const bool components = RunTableStep(ComponentsStep(run), context);
  const bool products = RunTableStep(ProductsStep(run), context);
  // Level 0 and lOrigenTpv have no components to flag, which counts as success without opening a
  // table.
  const bool flags = run.origin_level == 0 || run.lOrigenTpv || PropertyFlags(context);
  return components && products && flags;
}

}  // namespace migration
