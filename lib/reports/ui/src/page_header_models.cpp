// The page-header models' list, model and element dialogs, preview and menu entry.
#include "reports_ui/page_header_models.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "base/file_dialogs.h"
#include "base/process_state.h"
#include "desktop/main_menu.h"
#include "dictionary_form.h"
#include "kit/message_boxes.h"
#include "menus/tmenu.h"
#include "printing/printer.h"
#include "report_dialog_run.h"
#include "reports/dictionary_tables.h"
#include "reports/generator_vocabularies.h"
#include "reports_ui/brw_data_qz.h"
#include "reports_ui/page_header_print.h"
#include "window/dialog_items.h"
#include "xbase/picture.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace reports_ui {
namespace {

// Maintains page-header models: a list of models, a dialog for one model, a dialog for one element
// of it, and a printed preview. Edits flow upwards through copies: an element reaches the model
// only when its dialog is accepted, and the model reaches the tables only through the save step.
// The list's add, edit and delete actions act on the current record of the models table and
// refresh the list after a change. CABECERA is the entry that opens the dictionary, shows the list
// and closes the dictionary again.
constexpr int kHeaderModelDialog = 20162;
constexpr int kModelCode = 101, kModelDescription = 102, kModelHeight = 103, kModelBottom = 104,
              kModelActive = 105, kModelElements = 106, kModelAdd = 107, kModelEdit = 108,
              kModelDelete = 109, kModelPreview = 110;

constexpr int kElementDialog = 20166;
constexpr int kElemKind = 101, kElemActive = 102, kElemText = 103, kElemLine = 104,
              kElemColumn = 105, kElemLine2 = 106, kElemColumn2 = 107, kElemWidth = 108,
              kElemSpacing = 109, kElemPen = 110, kElemAlign = 111, kElemFont = 112,
              kElemPicture = 113;

constexpr int kModelListDialog = 20163;
constexpr int kModelListBrowse = 101;

constexpr const char* kModelChanged =
    "La cabecera ha cambiado, \r\n ¿ Desea guardar los cambios efectuados ?";
constexpr const char* kModelOption = "Cabecera";

std::string HeaderKindName(int kind) {
  const std::vector<std::string> names = FormTexts(reports::TI_ADATOSCABH());
  // Kinds count from 1 and the names from 0, so kind 1 is names[0]; a kind outside the list gives
  // an empty name.
  return kind >= 1 && kind <= static_cast<int>(names.size()) ? names[kind - 1] : std::string();
}

int HeaderAlignPosition(const std::string& code) {
  const std::vector<std::string> codes = FormTexts(reports::TI_ACAJUSTES());
  const auto at = std::find(codes.begin(), codes.end(), code);
  // An unknown code falls back to position 0, the first alignment, so the combo box always has a
  // row to show.
  return at == codes.end() ? 0 : static_cast<int>(at - codes.begin());
}

std::string HeaderMillimetres(double value) { return xb::Transform(value, "@E 999.9"); }

reports::DictAlias HeaderAliases(reports::TDictQZ& dict) {
  // The returned function refers to the dictionary, which must outlive it.
  return [&dict](int slot) { return dict.Alias(slot); };
}

// The model as the dialog shows it (its elements are kept aside).
reports::HeaderModel ModelOfDialog(HWND h, const reports::HeaderModel& base) {
  // Starts from the base because the elements are not read from the dialog's fields; without this
  // copy they would be lost on saving.
  reports::HeaderModel model = base;
  model.code = FormCode(h, kModelCode);
  model.description = FormTrimmed(h, kModelDescription);
  // An unreadable number becomes -1, which lies below the lower limits checked on saving (1 for
  // the height, 0 for the bottom), so it is refused and not stored.
  model.height = FormNumber(h, kModelHeight).value_or(-1);
  model.bottom = FormNumber(h, kModelBottom).value_or(-1);
  model.active = window::DialogItemChecked(h, kModelActive);
  return model;
}

bool SameModel(const reports::HeaderModel& a, const reports::HeaderModel& b) {
  // Decides whether closing asks about changes. A new field of the model has to be added here, or
  // edits to it would be dropped without a question.
  return a.code == b.code && a.description == b.description && a.height == b.height &&
         a.bottom == b.bottom && a.active == b.active && a.elements == b.elements;
}

}  // namespace

std::string HeaderElementLine(const reports::HeaderModelElement& e) {
  const std::vector<std::string> aligns = FormTexts(reports::TI_AAJUSTES());
  const int align = HeaderAlignPosition(e.align);
  return FormLine({e.active ? "Sí" : "No", HeaderKindName(e.kind), HeaderMillimetres(e.line),
                   HeaderMillimetres(e.column), e.text,
                   align < static_cast<int>(aligns.size()) ? aligns[align] : std::string()});
}

// Enables the fields that a kind uses. Kind 1 has a text and the layout fields; kind 2 has a
// second point and a pen; kind 3 has a second point, a text and the picture button. Other kinds
// have only the layout fields: width, spacing, alignment and font. Line and column stay available
// for all of them.
void CHDATOS(HWND dialog, int kind) {
  const bool text = kind == 1 || kind == 3;
  const bool shape = kind == 2 || kind == 3;
  const bool written = kind != 2 && kind != 3;
  FormEnable(dialog, kElemText, text);
  FormEnable(dialog, kElemPicture, kind == 3);
  FormEnable(dialog, kElemLine2, shape);
  FormEnable(dialog, kElemColumn2, shape);
  FormEnable(dialog, kElemPen, kind == 2);
  FormEnable(dialog, kElemWidth, written);
  FormEnable(dialog, kElemSpacing, written);
  FormEnable(dialog, kElemAlign, written);
  FormEnable(dialog, kElemFont, written);
}

// Edits one element in place and returns true if it was accepted. The reference is written in a
// single assignment at the end of the accept step, so a cancel or a refusal leaves the caller's
// element as it was.
bool EditHeaderElement(reports::HeaderModelElement& element) {
  FormSetup form;
  form.resource = kElementDialog;
  form.init = [&element](HWND h) {
    FormSetItems(h, kElemKind, FormTexts(reports::TI_ADATOSCABH()), true);
    // Forces the kind into 1 to 10 before turning it into a row: kind 0 shows row 0 and kind 12
    // shows row 9.
    FormChoose(h, kElemKind, std::clamp(element.kind, 1, 10) - 1, true);
    window::SetDialogItemChecked(h, kElemActive, element.active);
    window::SetDialogItemText(h, kElemText, element.text);
    FormSetNumber(h, kElemLine, element.line, 1);
    FormSetNumber(h, kElemColumn, element.column, 1);
    FormSetNumber(h, kElemLine2, element.line2, 1);
    FormSetNumber(h, kElemColumn2, element.column2, 1);
    FormSetNumber(h, kElemWidth, element.max_width, 1);
    FormSetNumber(h, kElemSpacing, element.spacing, 1);
    FormSetNumber(h, kElemPen, element.pen);
    FormSetItems(h, kElemAlign, FormTexts(reports::TI_AAJUSTES()), true);
    FormChoose(h, kElemAlign, HeaderAlignPosition(element.align), true);
    FormSetNumber(h, kElemFont, element.font);
    // Sets the starting state of the fields; the combo change below covers only later choices.
    CHDATOS(h, element.kind);
  };
  form.combo_changes.push_back(
      {kElemKind, [](HWND h) { CHDATOS(h, FormChosen(h, kElemKind, true) + 1); }});
  form.buttons.push_back(
      {kElemPicture, [](HWND h) {
         const std::string file = base::CGETFILEEX(
             {.filter = "Archivo gráfico | *.JPG;*.JIF;*.BMP;*.DIB;*.RLE;*.TGA;*.PCX;*.TIF;*.TIFF;"
                        "*.PNG;*.TGA;*.JFIF;*.RLE;*.ICO",
              .title = "Seleccione una Imagen"});
         // The picture's path is kept in the element's text, so kind 3 uses the same field as kind
         // 1. No file chosen leaves the present path alone.
         if (!file.empty()) window::SetDialogItemText(h, kElemText, file);
       }});
  form.accept = [&element](HWND h) {
    reports::HeaderModelElement edited = element;
    edited.kind = FormChosen(h, kElemKind, true) + 1;
    edited.active = window::DialogItemChecked(h, kElemActive);
    edited.text = FormTrimmed(h, kElemText);
    // Pairs each control with the member it fills, so that one loop can check and store all six.
    const std::pair<int, double*> measures[] = {
        {kElemLine, &edited.line},       {kElemColumn, &edited.column},
        {kElemLine2, &edited.line2},     {kElemColumn2, &edited.column2},
        {kElemWidth, &edited.max_width}, {kElemSpacing, &edited.spacing}};
    for (const auto& [id, value] : measures) {
      const std::optional<double> number = FormNumber(h, id);
      // The first empty, negative or too large measure stops the acceptance and names its own
      // control. Fields disabled for the kind are checked too.
      if (!number || *number < 0 || *number > 999.9) return FormRefuse(h, id, "");
      *value = *number;
    }
    edited.pen = static_cast<int>(FormNumber(h, kElemPen).value_or(0));
    // The pen is required only for kind 2. For the others it is brought into range on the next
    // line, so an empty pen, read as 0, is stored as 1.
    if (edited.kind == 2 && (edited.pen < 1 || edited.pen > 99)) return FormRefuse(h, kElemPen, "");
    edited.pen = std::clamp(edited.pen, 1, 99);
    const std::vector<std::string> codes = FormTexts(reports::TI_ACAJUSTES());
    const int align = FormChosen(h, kElemAlign, true);
    // The row picks from the codes, parallel to the names on show; with no usable row the code is
    // "I".
    edited.align = align >= 0 && align < static_cast<int>(codes.size()) ? codes[align] : "I";
    edited.font = static_cast<int>(FormNumber(h, kElemFont).value_or(0));
    // The last test looks at the element as a whole, after the single fields have passed.
    if (!reports::HeaderModelElementValid(edited)) return FormRefuse(h, kElemLine, "");
    element = edited;
    return true;
  };
  return RunDictionaryForm(form);
}

// Edits the current model, or a new one, and returns true only if it was saved. Two copies are
// kept: original for detecting changes, and model, whose elements change as the user works.
bool EDITCABED(reports::TDictQZ& dict, bool is_new) {
  const reports::DictAlias alias = HeaderAliases(dict);
  xb::WorkArea* models = dict.SlotArea(reports::kVCabeH);
  // A new model needs no current record, but editing does.
  if (models == nullptr || (!is_new && models->Eof())) return false;
  reports::HeaderModel original;
  if (!is_new) {
    const auto loaded = reports::LoadHeaderModel(alias, xb::AllTrim(RowText(models, "COD")));
    if (!loaded) return false;
    original = *loaded;
  } else {
    // Set in original before it is copied, so a new dialog closed untouched counts as unchanged
    // and asks nothing.
    original.height = 30;
  }
  reports::HeaderModel model = original;
  // Rebuilds the whole list from the model, so a row number is also the element's index. With the
  // default of -1 no row is chosen afterwards.
  const auto show_elements = [&model](HWND h, int chosen = -1) {
    std::vector<std::string> lines;
    for (const reports::HeaderModelElement& e : model.elements)
      lines.push_back(HeaderElementLine(e));
    FormSetItems(h, kModelElements, lines, false);
    if (chosen >= 0) FormChoose(h, kModelElements, chosen, false);
  };
  const auto chosen_element = [&model](HWND h) {
    const int row = FormChosen(h, kModelElements, false);
    // Turns a missing or outdated row into -1, which the buttons test before they index the
    // elements.
    return row >= 0 && row < static_cast<int>(model.elements.size()) ? row : -1;
  };
  bool saved = false;
  // Saving: the values must be valid and the code new for a new model; refusals keep it open.
  const auto save = [&](HWND h) {
    const reports::HeaderModel edited = ModelOfDialog(h, model);
    if (edited.code.empty()) return FormRefuse(h, kModelCode, "");
    if (edited.height < 1 || edited.height > 250) return FormRefuse(h, kModelHeight, "");
    if (edited.bottom < 0 || edited.bottom > 250) return FormRefuse(h, kModelBottom, "");
    // The text that comes back is the reason for a refusal; an empty one means the model was
    // stored. The last argument is true when an existing model is edited.
    const std::string refusal = reports::SaveHeaderModel(alias, edited, !is_new);
    if (!refusal.empty()) return FormRefuse(h, kModelCode, refusal);
    saved = true;
    return true;
  };
  FormSetup form;
  form.resource = kHeaderModelDialog;
  form.init = [&](HWND h) {
    window::SetDialogItemText(h, kModelCode, model.code);
    // The code identifies a stored model, so it can be typed only while the model is new.
    FormEnable(h, kModelCode, is_new);
    window::SetDialogItemText(h, kModelDescription, model.description);
    FormSetNumber(h, kModelHeight, model.height, 1);
    FormSetNumber(h, kModelBottom, model.bottom, 1);
    window::SetDialogItemChecked(h, kModelActive, model.active);
    show_elements(h);
  };
  form.buttons.push_back({kModelAdd, [&](HWND h) {
                            reports::HeaderModelElement element;
                            // The element exists only in this block until its dialog is accepted,
                            // so cancelling adds nothing.
                            if (!EditHeaderElement(element)) return;
                            model.elements.push_back(element);
                            // Selects the element just added: with three elements before, the new
                            // one is row 3.
                            show_elements(h, static_cast<int>(model.elements.size()) - 1);
                          }});
  form.buttons.push_back({kModelEdit, [&](HWND h) {
                            const int row = chosen_element(h);
                            // Works directly on the model's element, which a cancelled dialog
                            // leaves untouched.
                            if (row >= 0 && EditHeaderElement(model.elements[row]))
                              show_elements(h, row);
                          }});
  form.buttons.push_back({kModelDelete, [&](HWND h) {
                            const int row = chosen_element(h);
                            if (row < 0) return;
                            model.elements.erase(model.elements.begin() + row);
                            show_elements(h);
                          }});
  // Previews what the dialog shows now, including changes that have not been saved.
  form.buttons.push_back({kModelPreview, [&](HWND h) { CHECKCAB(ModelOfDialog(h, model)); }});
  form.accept = save;
  form.cancel = [&](HWND h) {
    // Returning true lets the dialog close. Nothing is asked after a save or when nothing differs
    // from the start.
    if (saved || SameModel(ModelOfDialog(h, model), original)) return true;
    if (!kit::AskBox(kit::BoxKind::YesNo, kModelChanged)) return true;
    // A yes goes through the same checks as accepting, so an invalid value keeps the dialog open
    // and the changes are not lost.
    return save(h);
  };
  RunDictionaryForm(form);
  // The form's own result is not enough, because a model can also be saved on the cancel path.
  return saved;
}

void CHECKCAB(const reports::HeaderModel& model) {
  printing::TPrinter* printer = printing::PrintBegin("Cabecera " + model.code, false, true);
  if (printer == nullptr || printer->hDC == nullptr) {
    // The job is ended even when it has no usable printer, so every PrintBegin here has its
    // PrintEnd.
    printing::PrintEnd();
    return;
  }
  printing::PageBegin();
  // Millimetres to pixels as the printed header converts them (MM2PIX1, the printing offsets
  // taken off), so that the preview shows each element where a report prints it.
  const PrinterGeometry geometry(*printer);
  for (const reports::HeaderModelElement& e : model.elements) {
    if (!e.active) continue;
    // Point takes line then column and gives y and x; the printer calls below also take y first.
    const POINT from = geometry.Point(e.line, e.column);
    if (e.kind == 2 || e.kind == 3) {
      const POINT to = geometry.Point(e.line2, e.column2);
      if (e.line2 == e.line || e.column2 == e.column) {
        printer->Line(from.y, from.x, to.y, to.x);
      } else {
        printer->Box(from.y, from.x, to.y, to.x);
      }
      // Kind 2 is finished here. Kind 3 goes on, so its frame also carries the picture's path as
      // text; the picture itself is not drawn.
      if (e.kind == 2) continue;
    }
    // The remaining kinds have no text of their own in the preview, so the name of the kind is
    // printed in their place.
    const std::string text = e.kind == 1 || e.kind == 3 ? e.text : HeaderKindName(e.kind);
    printer->Say(from.y, from.x, text);
  }
  // A line across the page at the model's height marks where the header ends.
  const int band = geometry.Point(model.height, 0).y;
  printer->Line(band, 0, band, printer->nHorzRes());
  printing::PageEnd();
  printing::PrintEnd();
}

// Connects the list's buttons with the dictionary. The blocks keep a reference to dict, so it must
// outlive the list.
void SetHeaderModelActions(reports::TDictQZ& dict, TBrwDataQZ& list) {
  // The list stores these blocks, so a shared pointer in them would make it own itself and never
  // be freed. The list must already be held by a shared pointer, or there is nothing to lock and
  // no refresh.
  std::weak_ptr<TBrwDataQZ> weak = list.weak_from_this();
  const auto refreshing = [weak](std::function<bool()> action) {
    return [weak, action = std::move(action)] {
      // A cancelled or refused action changed nothing, so the list is not read again.
      if (!action()) return;
      if (auto open = weak.lock()) open->Refresh();
    };
  };
  list.bAdd = refreshing([&dict] { return EDITCABED(dict, true); });
  list.bEdit = refreshing([&dict] { return EDITCABED(dict, false); });
  list.bDel = refreshing([&dict] {
    xb::WorkArea* models = dict.SlotArea(reports::kVCabeH);
    // With no current record there is nothing to delete, and the question is not asked.
    if (models == nullptr || models->Eof()) return false;
    if (!kit::AskBox(kit::BoxKind::YesNo, "¿ Desea eliminar esta cabecera ?")) return false;
    return reports::DeleteHeaderModel(HeaderAliases(dict), xb::AllTrim(RowText(models, "COD")));
  });
}

void MngCabLis(reports::TDictQZ& dict) {
  auto dialog = NewReportDialog(kModelListDialog);
  auto list = TBrwDataQZ::New("Cabeceras", dict.Alias(reports::kVCabeH), "Cabeceras de informes",
                              true, kModelListBrowse);
  list->oWnd = dialog.get();
  // The actions and the owner are set before the dialog opens, since the list is activated during
  // its initialisation.
  SetHeaderModelActions(dict, *list);
  // The list is tied to a control of the dialog, so it can start only once the dialog's window
  // exists.
  dialog->Activate({.lCentered = true, .bInit = [&list](window::TDialog&) { list->Activate(); }});
  list->End();
}

bool CABECERA(bool from_menu, std::string_view option) {
  int position = 0;
  const std::string menu_option = option.empty() ? std::string(kModelOption) : std::string(option);
  // The position is filled only by this check. A call from outside the menu leaves it at 0, and
  // then no menu item is ticked.
  if (from_menu && !desktop::LCHKMENU(menu_option, &position)) return false;
  const auto item = position > 0 ? desktop::MenuItemAt(position) : nullptr;
  if (item) item->SetCheck(true);
  // The flag is static and so shared by all dictionaries; its value is kept here to be put back.
  const bool shown = reports::TDictQZ::lShowWindow;
  reports::TDictQZ::lShowWindow = false;
  {
    reports::TDictQZ dict(base::CPATHINFORME());
    dict.Activate();
    // Restored right after the activation, so whatever runs while the list is open sees the value
    // the caller had set.
    reports::TDictQZ::lShowWindow = shown;
    if (dict.lAbierto) MngCabLis(dict);
    // Ended whether or not it opened; only the list depends on lAbierto.
    dict.End();
  }
  reports::TDictQZ::lShowWindow = shown;
  if (item) item->SetCheck(false);
  // True means that the menu check let the option through, not that a model was changed or the
  // dictionary opened.
  return true;
}

}  // namespace reports_ui
