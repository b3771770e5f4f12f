// The document-management links of a company: the origin's document index appended (with its
// identifiers brought to the current form) and its Images folder copied, or the previous image
// index turned into documents; then the index tags made anew.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "migration/master_conditions.h"
#include "migration/master_files.h"
#include "migration/origin_tables.h"
#include "migration/progress.h"
#include "migration/table_fills.h"
#include "migration/table_lookups.h"
#include "xbase/cdx_orders.h"
#include "xbase/collation.h"
#include "xbase/file_path.h"
#include "xbase/file_services.h"
#include "xbase/number_functions.h"
#include "xbase/text_functions.h"

namespace migration {
namespace {

// The origin tables the identifiers of the image index are looked up in.
constexpr const char* kLookupTables[] = {"AlbProT", "FacProT", "RecibosP", "PagDevP", "FacCliT"};

std::string Alias(const char* table) { return std::string(table) + "Doc"; }

// Seeks the key in the first order of the origin table open for the lookups.
bool Found(const char* table, const xb::Value& key) {
  xb::WorkArea* area = AreaOf(Alias(table));
  return area && SeekKey(*area, key);
}

// The first of the series under which the key (after the series) is found in the table.
std::optional<std::string> SeriesOf(const char* table, const std::vector<std::string>& series,
                                    const std::string& key) {
  for (const std::string& s : series) {
    if (Found(table, xb::Value(s + key))) return s;
  }
  return std::nullopt;
}

struct Link {
  std::string type, id;
};

// The document an old image row names: its type and identifier, none when the kind is unknown
// or its document is missing.
std::optional<Link> LinkOf(const std::string& kind, const std::string& doc) {
  const std::string trimmed = xb::AllTrim(doc);
  const std::string first7 = xb::Left(doc, 7);
  const std::string chars89 = xb::SubStr(doc, 8, 2);
  if (kind == "BANCOS")
    return Link{"BAN", "BANCO_" + xb::Left(trimmed, 4) + "-" + xb::Right(trimmed, 4)};
  if (kind == "AGENTES") return Link{"AGE", "AGENTE_" + xb::Left(doc, 3)};
  if (kind == "PROVEEDOR") return Link{"PRO", "PROVEEDOR_" + xb::Left(doc, 6)};
  if (kind == "TRANSPOR") return Link{"TRA", "TRANSPORTISTA_" + xb::Left(doc, 3)};
  if (kind == "CLIENTES") return Link{"CLI", "CLIENTE_" + xb::Left(doc, 6)};
  if (kind == "PROMOC") return Link{"PRM", "PROMOCION_" + doc};
  if (kind == "PEDPROT") return Link{"PEP", "PEDIDOP_" + first7};
  if (kind == "VALES") return Link{"VAL", "VALE_" + xb::Left(doc, 10)};
  if (kind == "ALBPROT") {
    if (!Found("AlbProT", xb::Value(xb::Val(first7)))) return std::nullopt;
    const std::string series = xb::RTrim(FieldValue(*AreaOf(Alias("AlbProT")), "CSERIE").TextOr());
    return Link{"ALP", "ALBARANP_" + series + "/" + first7};
  }
  if (kind == "FACPROT") {
    const auto series = SeriesOf("FacProT", {"A", "B"}, first7);
    if (!series) return std::nullopt;
    return Link{"FAP", "FAP_" + *series + "/" + first7};
  }
  if (kind == "RECIBOSP") {
    const auto series = SeriesOf("RecibosP", {"A", "B"}, xb::Left(doc, 9));
    if (!series) return std::nullopt;
    return Link{"REP", "RECIBOSP_" + *series + "/" + first7 + "-" + chars89};
  }
  if (kind == "PAGDEV") {
    const auto series = SeriesOf("PagDevP", {"A", "B"}, xb::Left(doc, 9));
    if (!series) return std::nullopt;
    return Link{"PAP",
                "PAGOSP_" + *series + "/" + first7 + "-" + chars89 + "-" + xb::SubStr(doc, 10, 1)};
  }
  if (kind == "ABOCLI") {
    const auto series = SeriesOf("FacCliT", {"C"}, first7);
    if (!series) return std::nullopt;
    return Link{"ABC", "ABONO_" + *series + "/" + xb::Left(doc, 9)};
  }
  return std::nullopt;
}

// The previous image index: each row with a file and a known document becomes a document whose
// file is copied into the company's Images folder.
void ImagesToDocuments(const StepContext& context, xb::WorkArea& documents) {
  const std::string origin_images = xb::PathJoin(context.folders.origin, "Images");
  const std::string images = xb::PathJoin(context.folders.destination, "Images");
  ForEachOriginRow(context, "Images.dbf", "ImagesAnt", [&](xb::WorkArea& row) {
    const std::string path = xb::AllTrim(OriginField(row, "RUTA").TextOr());
    if (path.empty()) return;
    const std::string kind = xb::Upper(xb::AllTrim(OriginField(row, "TIPODOC").TextOr()));
    const std::optional<Link> link = LinkOf(kind, std::string(OriginField(row, "DOC").TextOr()));
    if (!link || !documents.AppendBlank()) return;
    const std::string name = "GD0" + xb::SubStr(path, 4, 9);
    FieldPut(documents, "TIPODOC", xb::Value(link->type));
    FieldPut(documents, "IDDOC", xb::Value(link->id));
    FieldPut(documents, "DOCNAME", xb::Value(name));
    FieldPut(documents, "DESCRIP", OriginField(row, "DESCRIP"));
    CopyOrReport(xb::PathJoin(origin_images, path), xb::PathJoin(images, name));
    LCAMBIAICO();
  });
}

// The origin's own document index: its files and rows, the identifiers in the current form.
void AppendOriginDocuments(const StepContext& context, xb::WorkArea& documents) {
  std::vector<xb::DirEntry> files;
  const std::string origin_images = xb::PathJoin(context.folders.origin, "Images");
  if (xb::FolderExists(origin_images)) (void)xb::ListDirectory(origin_images + "\\", &files);
  for (const xb::DirEntry& file : files) {
    CopyOrReport(xb::PathJoin(origin_images, file.name),
                 xb::PathJoin(xb::PathJoin(context.folders.destination, "Images"), file.name));
    LCAMBIAICO();
  }
  const uint32_t before = documents.RecCount();
  if (!ForEachOriginRow(context, "GestDoc.dbf", "GestDocAnt", [&documents](xb::WorkArea& row) {
        if (!documents.AppendBlank()) return;
        for (const char* field : {"TIPODOC", "IDDOC", "DOCNAME", "DESCRIP"})
          FieldPut(documents, field, OriginField(row, field));
        LCAMBIAICO();
      })) {
    return;
  }
  const OriginProfile& profile = context.run.profile;
  for (uint32_t recno = before + 1; recno <= documents.RecCount(); ++recno) {
    documents.GoTo(recno);
    const std::string type = xb::RTrim(FieldValue(documents, "TIPODOC").TextOr());
    std::string id = xb::RTrim(FieldValue(documents, "IDDOC").TextOr());
    if (!profile.lPortales && (type == "ABC" || type == "FRC"))
      id = xb::Left(id, 8) + "  " + xb::SubStr(id, 9);
    if (!profile.lDesde2009 && id.rfind("FACTURASP", 0) == 0) id = "FAP_" + xb::SubStr(id, 11);
    FieldPut(documents, "IDDOC", xb::Value(id));
  }
}

// Opens the company's index and the origin's lookup tables together; false (and everything
// closed) when any does not open.
bool OpenDocumentView(const StepContext& context) {
  bool opened =
      OpenUnder(xb::PathJoin(context.folders.destination, "GestDoc.dbf"), "GestDoc", true);
  for (const char* table : kLookupTables) {
    if (!opened) break;
    opened = OpenUnder(xb::PathJoin(context.folders.origin, std::string(table) + ".dbf"),
                       Alias(table), false);
    if (opened) xb::OrderSetFocus(*AreaOf(Alias(table)), 1);
  }
  return opened;
}

void CloseDocumentView() {
  CloseAlias("GestDoc");
  for (const char* table : kLookupTables) CloseAlias(Alias(table));
}

}  // namespace

bool ConvertDocumentLinks(const StepContext& context) {
  if (!FolderHolds(context.folders.destination, "GestDoc.dbf")) return true;
  // An origin without a document index or an image index (the previous generation, which has
  // none of the lookup tables either) has nothing to carry over: only the folder and the tags.
  const bool index = FolderHolds(context.folders.origin, "GestDoc.dbf");
  const bool old_images = !index && FolderHolds(context.folders.origin, "Images.dbf");
  if ((index || old_images) && !OpenDocumentView(context)) {
    CloseDocumentView();
    return false;
  }
  const std::string images = xb::PathJoin(context.folders.destination, "Images");
  if (!xb::FolderExists(images) && !xb::MakeFolders(images).ok()) {
    RecordSkipped(images, "no se ha podido crear la carpeta");
  }
  if (old_images) ImagesToDocuments(context, *AreaOf("GestDoc"));
  if (index) AppendOriginDocuments(context, *AreaOf("GestDoc"));
  CloseDocumentView();
  for (const char* index : {"GestDoc.cdx", "GDocTipo.cdx"}) {
    const std::string file = xb::PathJoin(context.folders.destination, index);
    if (xb::FileExists(file) && !xb::EraseFile(file).ok())
      RecordSkipped(file, "no se ha podido borrar");
  }
  return RunTableSteps(
      {{.table = "GestDoc",
        .tags = {{"Idx_Tipo", "TipoDoc"}, {"Idx_IdDoc", "IdDoc"}, {"Idx_Doc", "DocName"}},
        .pattern = Pattern::K,
        .meter = false},
       {.table = "GDocTipo",
        .tags = {{"Idx_Tipo", "TipoDoc"}},
        .pattern = Pattern::K,
        .step_if =
            [](const StepContext& c) { return FolderHolds(c.folders.destination, "GDocTipo.dbf"); },
        .meter = false}},
      context);
}

}  // namespace migration
