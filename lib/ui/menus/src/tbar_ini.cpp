// TBar in the INI file: the bar's name and mode, and one line for each of its buttons.
#include "kit/ini_file.h"
#include "menus/tbar.h"
#include "menus/tbtnbmp.h"

namespace menus {

void TBar::SaveIni(const std::string& cName, const std::string& cIniFile) {
  if (aControls.empty()) return;
  const kit::TIni ini(cIniFile);
  ini.Set("ButtonBar", "1", cName + "," + std::to_string(nMode % 10));
  const std::string section = "ButtonBar." + cName;
  ini.DelSection(section);
  const auto tf = [](bool l) { return std::string(l ? "T" : "F"); };
  int n = 0;
  for (const auto& btn : Buttons()) {
    const std::string value = btn->cResName1 + "," + btn->cResName2 + "," + btn->cBmpFile1 + "," +
                              btn->cBmpFile2 + "," + btn->cMsg + "," + btn->cAction + "," +
                              tf(btn->lGroup) + "," + tf(btn->lAdjust) + "," + btn->cToolTipText +
                              "," + tf(btn->lPressed);
    ini.Set(section, "Button" + std::to_string(++n), value);
  }
}

}  // namespace menus
