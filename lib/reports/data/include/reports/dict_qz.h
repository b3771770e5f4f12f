// TDictQZ: the base of the report generator's objects (the designer, the dictionary browses and
// the direct list derive from it). It knows the report folder and opens the 22 indexed dictionary
// tables together as one view; the windows of the report screens attach through its virtual
// methods, which do nothing here.
//
// Class-wide data is held once per process and shared by every object of the class and of its
// subclasses: one dictionary view per process is expected. An object made by another one to work
// beside it (the dictionary window's report designer) shares that object's view instead of
// opening a second one, so that neither can close tables the other still works on.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "xbase/value.h"
#include "xbase/work_area.h"

namespace reports {

class TDictQZ {
 public:
  // Number of maintenance browses the dictionary window may keep open.
  static constexpr int kBrowses = 15;

  // ---- Class-wide data ----
  static inline std::string cPath;        // report folder, ending in "\"
  static inline std::string cTempPath;    // cPath + "TEMP\"
  static inline bool lShowWindow = true;  // Activate shows the dictionary window
  static inline bool lDebug = false;      // full-access mode of the dictionary's maintainers
  static inline std::array<bool, kBrowses> alOpen{};       // which maintenance browses are open
  static inline std::array<xb::Value, kBrowses> aoBrws{};  // those browses (objects)
  // The aliases of the open tables in the view order (DictionaryViewOrder): slot n (ViewSlot) is
  // element n - 1.
  static inline xb::ArrayPtr aDbfs = std::make_shared<xb::Array>(22);

  // ---- Object data ----
  int nEntorno = 0;       // the view number of the open tables (0: none)
  bool lAbierto = false;  // the tables are open
  std::string cTitle = "Diccionario";
  int nMnu2Option = 0;   // the main menu's item to uncheck when the object ends (0: none)
  bool lReload = false;  // the tree must be rebuilt after the last action
  xb::Array aHTMLFonts;  // fonts of the last report, as the HTML export needs them

  // New: the report folder (a final "\" added) and its work folder TEMP, both made when missing;
  // in full-access mode the structure check runs first (and forces the re-index when it changed
  // anything); then the re-index (Reindex). The tables are not opened; the caller's work area
  // stays selected. Made while another object is alive, the class-wide lists stay marked as they
  // are and the full-access mode in force stays so (`debug` may add it) until this object goes.
  explicit TDictQZ(std::string_view folder, bool debug = false);
  // Closes the view the object still has open.
  virtual ~TDictQZ();
  TDictQZ(const TDictQZ&) = delete;
  TDictQZ& operator=(const TDictQZ&) = delete;

  // DICTREINDEX on cPath with the same flag.
  void Reindex(bool force = false);

  // Opens the 22 tables from cPath as one view, each on its first tag, into aDbfs: Informes and
  // RelTab exclusively when asked, the others shared (a view this object has open is closed
  // first, so that its own tables never stand in the way of an exclusive opening). Afterwards
  // lAbierto tells whether it worked: on the first success it becomes true and the window is shown
  // (ShowWindow, when lShowWindow). When RelTab was wanted exclusive and the view could not be
  // opened, says "Imposible abrir fichero en modo exclusivo", opens the tables shared again and
  // leaves lAbierto false, so that the caller abandons the exclusive operation. The caller's work
  // area stays selected.
  void Activate(bool exclusive_reltab = false, bool exclusive_informes = false);

  // Ends the object's windows (CloseWindows), closes the view and sets lAbierto false.
  void End();

  // The structure check of cPath (CheckDictionaryStructures): true when it created or rebuilt a
  // table.
  bool CheckStruct();

  // The alias of the open table in that view slot (ViewSlot) of this object's view; "" when not
  // open. An object sharing another one's view answers that object's aliases. Other objects'
  // views opened or closed meanwhile (in any order) change nothing here.
  std::string Alias(int slot) const;
  // The work area open in that view slot; nullptr when not open.
  xb::WorkArea* SlotArea(int slot) const;

 protected:
  // An object working on the view of `host`: the folder is not set up again, the class-wide data
  // stays as it is (the host's lists stay known as open); Activate opens no view of its own but
  // takes the host's (exclusive use cannot be had while the host holds the tables shared: refused
  // as when another user holds them) and End leaves the host's view open. The host must outlive
  // this object.
  explicit TDictQZ(TDictQZ& host);

  // The dictionary window (the report screens show it); nothing here.
  virtual void ShowWindow() {}
  // Unchecks nMnu2Option and ends the tree and the dictionary window; nothing here.
  virtual void CloseWindows() {}

 private:
  void ActivateShared(bool exclusive);
  // Closes the view this object opened (nothing when none) and forgets its aliases.
  void CloseOwnView();
  TDictQZ* host_ = nullptr;  // the object whose view this one shares (nullptr: its own view)
  std::vector<std::string> aliases_;  // the aliases of the view this object opened, view order
  inline static int alive_ = 0;       // objects alive that set the folder up
  bool nested_ = false;               // made while another object was alive
  bool debug_before_ = false;         // the full-access mode before this object
};

}  // namespace reports
