// Shared fixture of the table-engine tests: a scratch folder, a fixed clock, settings restored,
// and an error handler that records every error and substitutes false (as the application's
// handler does for failed opens), so that each test can check which errors were raised.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "file_test_folder.h"
#include "xbase/clock.h"
#include "xbase/date_functions.h"
#include "xbase/dbf_table.h"
#include "xbase/error.h"
#include "xbase/settings.h"
#include "xbase/work_area.h"

namespace xb::table_test {

class TableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = SetErrorHandler([this](Error& e) {
      errors_.push_back(e);
      return ErrorAnswer::Substitute(Value(false));
    });
  }
  void TearDown() override {
    Areas().CloseAll();
    SetErrorHandler(previous_);
  }

  std::string Path(std::string_view name) const { return folder_ / name; }
  // CLIENTES: CODIGO C4, NOMBRE C10, IMPORTE N8.2, FECHA D; open exclusive in a new area.
  WorkArea& MakeClientes() {
    const std::string path = Path("CLIENTES.DBF");
    EXPECT_TRUE(DbfTable::Create(path, {{"CODIGO", 'C', 4, 0},
                                        {"NOMBRE", 'C', 10, 0},
                                        {"IMPORTE", 'N', 8, 2},
                                        {"FECHA", 'D', 8, 0}}));
    EXPECT_TRUE(Areas().Use(path, true, {.alias = "CLI", .shared = false}));
    return Areas().Current();
  }
  void Add(WorkArea& a, std::string_view codigo, std::string_view nombre, double importe = 0,
           Date fecha = Date()) {
    ASSERT_TRUE(a.AppendBlank());
    ASSERT_TRUE(a.FieldPut(1, Value(codigo)));
    ASSERT_TRUE(a.FieldPut(2, Value(nombre)));
    ASSERT_TRUE(a.FieldPut(3, Value(importe)));
    ASSERT_TRUE(a.FieldPut(4, Value(fecha)));
  }
  // The generic codes of the errors raised so far, then forgotten.
  std::vector<GenCode> TakeErrors() {
    std::vector<GenCode> codes;
    for (const Error& e : errors_) codes.push_back(e.gen_code);
    errors_.clear();
    return codes;
  }

  file_test::ScratchFolder folder_;
  settings::Restorer restore_;
  ScopedClock clock_{[] { return LocalTime{.date = MakeDate(2024, 3, 5)}; }};
  std::vector<Error> errors_;
  ErrorHandler previous_;
};

}  // namespace xb::table_test
