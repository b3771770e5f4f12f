// The dictionary maintainers' window and lists: TDictWindow is the dictionary object with its
// window (its bar of buttons, the message-bar text "Generador de informes" and the right-button
// menu), and each maintenance list of the dictionary (tables, fields, tags, relations,
// expressions, environments, categories, subcategories, graphs, graph categories, page-header
// models) opened once, with the add, change and delete actions of its dialogs. A list asked for
// again is brought to the front.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "reports/dict_qz.h"

namespace window {
class TWindow;
}
namespace menus {
class TBar;
}
namespace reports {
class TInforme;
}

namespace reports_ui {

class TBrwDataQZ;

class TDictWindow : public reports::TDictQZ {
 public:
  // The report folder and the full-access flag as TDictQZ takes them; the company folder the
  // tables without a fixed route live in ("" the process's data folder).
  TDictWindow(std::string_view folder, bool debug = false, std::string_view company_folder = "");
  ~TDictWindow() override;

  // The bar's buttons in order: caption and action.
  struct BarAction {
    std::string caption;
    std::function<void()> action;
  };
  std::vector<BarAction> BarActions();
  // The right-button menu (the bar's buttons as a menu) at the window's client point.
  void PopUp(int row, int col);

  // The maintenance lists (numbers 1 to 6, 11 to 15 of the list windows).
  std::shared_ptr<TBrwDataQZ> Tablas();
  std::shared_ptr<TBrwDataQZ> Campos(std::string_view table = "");
  std::shared_ptr<TBrwDataQZ> Indices(std::string_view table = "");
  std::shared_ptr<TBrwDataQZ> Relaciones();
  std::shared_ptr<TBrwDataQZ> Expresiones();
  std::shared_ptr<TBrwDataQZ> Entornos();
  std::shared_ptr<TBrwDataQZ> Categorias();
  std::shared_ptr<TBrwDataQZ> SubCat();
  std::shared_ptr<TBrwDataQZ> Graficos();
  std::shared_ptr<TBrwDataQZ> GrafCate();
  std::shared_ptr<TBrwDataQZ> CabInformes();
  // ImportTables: the files of a chosen folder marked and imported with a meter.
  void ImportTables();
  // The object's data, as the bar's button of that name shows it.
  void ObjectData();

  // Ends the maintenance lists this object opened.
  void CloseLists();

  // The dictionary window (nullptr before ShowWindow or after it ended).
  window::TWindow* Window() const { return oWnd_.get(); }

  std::string cCompanyFolder;  // "" : the process's data folder
  bool lAccounting = false;    // the accounting product's data layout (import names)

 protected:
  void ShowWindow() override;
  void CloseWindows() override;

 private:
  std::shared_ptr<TBrwDataQZ> OpenList(const std::string& title, int slot,
                                       const std::string& caption,
                                       std::string_view filter_field = "",
                                       std::string_view filter_value = "");
  std::shared_ptr<window::TWindow> oWnd_;
  std::shared_ptr<menus::TBar> bar_;
  bool frame_ = false;  // the window is an MDI frame of its own
  std::vector<std::shared_ptr<window::TWindow>> keep_;
  std::vector<std::shared_ptr<TBrwDataQZ>> lists_;  // the lists this object opened
  std::unique_ptr<reports::TInforme> informe_;      // the report list's object ("Informes")
};

// The company folder a dictionary object's checks use: its own, else the process's data folder.
std::string DictCompanyFolder(const reports::TDictQZ& dict);

}  // namespace reports_ui
