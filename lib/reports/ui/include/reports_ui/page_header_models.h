// The page-header models' screens: the model list (20163, also reached from the menu entry
// "Cabecera" without the dictionary window), the model dialog with its elements (EDITCABED,
// 20162), the element dialog (20166) whose kind decides the fields that apply (CHDATOS), and the
// model's preview on the printer preview (CHECKCAB).
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "reports/dict_qz.h"
#include "reports/dictionary_catalogue.h"

namespace reports_ui {

class TBrwDataQZ;

// The add, change and delete actions of a model list over CabeH.
void SetHeaderModelActions(reports::TDictQZ& dict, TBrwDataQZ& list);

// EDITCABED: a new model or the current CabeH row with its elements. Closing a changed model
// asks "La cabecera ha cambiado, \r\n ¿ Desea guardar los cambios efectuados ?". True when saved.
bool EDITCABED(reports::TDictQZ& dict, bool is_new);

// The element dialog over `element`; true when accepted (the element then holds the values).
bool EditHeaderElement(reports::HeaderModelElement& element);
// CHDATOS: enables the element dialog's fields that the kind (1 to 10) uses.
void CHDATOS(HWND dialog, int kind);
// The element's line in the model's list: active mark, kind name, line and column ("@E 999.9"),
// text and alignment name, tab-separated.
std::string HeaderElementLine(const reports::HeaderModelElement& element);

// CHECKCAB: the model printed on the printer preview.
void CHECKCAB(const reports::HeaderModel& model);

// MngCabLis: the model list in its dialog over the open dictionary (20163); ends when closed.
void MngCabLis(reports::TDictQZ& dict);

// CABECERA: the menu entry "Cabecera": from the menu the option must be allowed and its item is
// checked while the list is open; the dictionary of the report folder is opened without its
// window for the list and closed afterwards.
bool CABECERA(bool from_menu = true, std::string_view option = "");

}  // namespace reports_ui
