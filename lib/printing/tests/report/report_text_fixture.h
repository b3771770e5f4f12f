// Whole listings written by the text-file printer: a small data source of records, the listing on
// a TQZRFile in a scratch folder, and the file read back page by page.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "base/program_hooks.h"
#include "base/testing/scratch_folder.h"
#include "kit/report.h"
#include "printing/list_report.h"
#include "support/test_printers.h"
#include "xbase/value.h"

namespace report_tests {

struct Customer {
  std::string cCode;
  std::string cName;
  std::string cZone;
  double nAmount = 0;
};

// The records and a position in them, with the closures a report moves through them with.
struct CustomerSource {
  std::vector<Customer> aRows;
  size_t nAt = 0;
  const Customer& Current() const {
    static const Customer none;
    return nAt < aRows.size() ? aRows[nAt] : none;
  }
  kit::ReportClosures Closures() {
    kit::ReportClosures closures;
    closures.bWhile = [this] { return nAt < aRows.size(); };
    closures.bSkip = [this] { ++nAt; };
    return closures;
  }
};

// The test printers of the whole program (installed on first use, removed at its end).
support::TestPrinters& ReportPrinters();

// The look the kit's controls ask for (the classic one), for the tests that open windows.
struct ClassicLook {
  base::ScopedHook look{"LLOOK07", [](std::span<const xb::Value>) { return xb::Value(false); }};
};

// The three columns "Código" (6), "Nombre" (10), "Importe" (8, "99999.99", totalled when lTotal).
void AddCustomerColumns(kit::TReport& oReport, CustomerSource& source, bool lTotal,
                        bool lGrid = false);

// The text file split into pages of 64 rows (CR LF each); a file whose size is no whole number of
// pages fails the test.
std::vector<std::vector<std::string>> ReadTextPages(const std::string& cFile);

// The page with its trailing empty rows removed but the footer row kept as row 63: rows 0..n of
// the page and the last row.
struct PageText {
  std::vector<std::string> aTop;  // rows up to the last non-empty one before row 63
  std::string cLast;              // row 63
};
PageText Summarise(const std::vector<std::string>& aPage);

class TextReportTest : public ::testing::Test {
 protected:
  std::string File(const std::string& cName) const { return scratch_ / cName; }
  // A listing with header "Cab", title "Clientes" and footer "Pie" on a text file.
  std::unique_ptr<printing::TDTReport> Listing(const std::string& cFile,
                                               printing::ListReportArgs args = {});

  base::testing::ScratchFolder scratch_;
};

}  // namespace report_tests
