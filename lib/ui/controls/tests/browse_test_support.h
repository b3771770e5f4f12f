// Shared pieces of the browse tests: company tables built with the data core in a scratch
// folder, and where the host window of the browses stands (the canvas, the host window and the
// pump come from window_testing and kit_testing).
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/program_hooks.h"
#include "base/table_access.h"
#include "base/testing/base_test.h"
#include "controls/tcolors.h"
#include "controls/twbrowse.h"
#include "kit/testing/pump.h"
#include "stock/tccolumn.h"
#include "window/testing/host_window.h"
#include "window/twindow.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
#include "xbase/work_area.h"

namespace browse_test {

// The host window of the browses: 370 x 300 pixels at (30, 30), in the foreground.
inline const window::testing::HostArgs kHostArgs{.nTop = 30,
                                                 .nLeft = 30,
                                                 .nBottom = 330,
                                                 .nRight = 400,
                                                 .cTitle = "Empresas",
                                                 .lForeground = true};

// Every browse test: the base's functions, policy and recorded boxes, no colour scheme, the
// classic painter (LLOOK07 false) unless a test says otherwise.
class BrowseTest : public base::testing::BaseTest {
 protected:
  BrowseTest() { controls::ResetColorScheme(); }
  ~BrowseTest() override { controls::ResetColorScheme(); }

  // The company list: CODEMP C(2), CNOMBRE C(40), one record per name (codes "01", "02" ...),
  // opened shared under the alias with the tag "CodEmp" on CODEMP current.
  void MakeCompanies(const std::vector<std::string>& names, const std::string& alias = "Empresa") {
    const std::string path = folder_ / "Empresa.dbf";
    MakeTable(path, {{"CODEMP", 'C', 2, 0}, {"CNOMBRE", 'C', 40, 0}});
    ASSERT_TRUE(base::LNETUSE(path, {.alias = alias}));
    xb::WorkArea& area = xb::Areas().Current();
    for (size_t i = 0; i < names.size(); ++i) {
      char code[8];
      std::snprintf(code, sizeof code, "%02d", static_cast<int>(i + 1));
      ASSERT_TRUE(area.AppendBlank());
      ASSERT_TRUE(area.FieldPut(1, xb::Value(std::string(code))));
      ASSERT_TRUE(area.FieldPut(2, xb::Value(names[i])));
    }
    ASSERT_TRUE(area.Unlock());
    ASSERT_TRUE(xb::OrderCreate(area, "CodEmp", "CODEMP"));
    area.GoTop();
  }

  // A table KEYS with a key field of the type given by the values (in table order) and the tag
  // "Key" on it, opened under the alias "Keys".
  void MakeKeys(char type, int length, const std::vector<xb::Value>& keys) {
    const std::string path = folder_ / "Keys.dbf";
    MakeTable(path, {{"KEY", type, length, 0}, {"NAME", 'C', 10, 0}});
    ASSERT_TRUE(base::LNETUSE(path, {.alias = "Keys"}));
    xb::WorkArea& area = xb::Areas().Current();
    for (const xb::Value& key : keys) {
      ASSERT_TRUE(area.AppendBlank());
      ASSERT_TRUE(area.FieldPut(1, key));
    }
    ASSERT_TRUE(area.Unlock());
    ASSERT_TRUE(xb::OrderCreate(area, "Key", "KEY"));
    area.GoTop();
  }

  static xb::WorkArea& Area(const std::string& alias) { return *xb::AreaOf(alias); }
  static std::string Field(const std::string& alias, int pos) {
    return std::string(Area(alias).FieldGet(pos).TextOr());
  }
};

// A column of a field of an alias (read and assigned there), with an order tag when given.
inline std::shared_ptr<stock::TCColumn> FieldColumn(const std::string& alias, int pos, int width,
                                                    const std::string& order = "") {
  auto area = [alias]() -> xb::WorkArea& { return *xb::AreaOf(alias); };
  auto col = stock::TCColumn::New({.cHeading = area().FieldName(pos), .nWidth = width});
  col->bData = [area, pos] { return area().FieldGet(pos); };
  col->bAssign = [area, pos](const xb::Value& v) { area().FieldPut(pos, v); };
  col->cOrder = order;
  return col;
}

// A browse of nWidth x nHeight pixels at the host's top-left, in the font given.
inline controls::BrowseArgs PixelBrowseArgs(window::TWindow* oHost,
                                            std::shared_ptr<kit::TFont> oFont, int nWidth,
                                            int nHeight) {
  controls::BrowseArgs a;
  a.nWidth = nWidth;
  a.nHeight = nHeight;
  a.lPixel = true;
  a.oWnd = oHost;
  a.oFont = std::move(oFont);
  return a;
}

// Focuses the browse and paints it now.
inline void ShowBrowse(controls::TWBrowse& brw) {
  ::SetFocus(brw.hWnd);
  brw.Refresh();
  UpdateWindow(brw.hWnd);
  kit::testing::Pump();
}

// Numbered company names.
inline std::vector<std::string> CompanyNames(int n) {
  std::vector<std::string> names;
  for (int i = 1; i <= n; ++i) names.push_back("Empresa " + std::to_string(i));
  return names;
}

}  // namespace browse_test
