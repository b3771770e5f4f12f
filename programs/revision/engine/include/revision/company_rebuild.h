// CActualizaEmpresa: the mechanics of rebuilding a company's tables. For each table: the old
// table (with its .cdx and .fpt) moves aside under the prefix "X" (a leftover X copy of an
// interrupted run is used as it is), the installation's template is copied in its place, the
// table rule refills it from the X copy, and the X copy is erased only when the rule copied every
// row. A damaged table, one whose old copy could not be put aside, or whose template could not be
// copied, is left as it was; every failure is shown to the user once and listed (for the run's
// closing box). A table the company does not have is shown, not listed: it holds back nothing.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/time_of_day.h"
#include "revision/progress.h"

namespace revision {

// The company folder of a code: root\DBF + the code with blanks as "0" + "\".
std::string CompanyFolder(const std::string& root, const std::string& code);

// What a table rule did: complete when every row of the X copy is in the new table (then the X
// copy may go); else the problem to report.
struct RuleOutcome {
  bool complete = true;
  std::string problem;
  static RuleOutcome Failed(std::string why) { return {false, std::move(why)}; }
};

class CActualizaEmpresa {
 public:
  CActualizaEmpresa(std::vector<std::string> files, std::string company_code,
                    const std::string& root, Meters& meters, bool take_timings = false);
  virtual ~CActualizaEmpresa() = default;

  // Rebuilds every file in order, then runs the company-wide corrections. True when nothing
  // failed.
  bool Actualizar();
  // Rebuilds one file; true when it was rebuilt and its X copy erased, or it had nothing to do:
  // a table the company does not have (the user is told) counts as up to date.
  bool Actualiza(const std::string& file);
  // Puts the old table aside (unless an X copy is there already) and copies the template over
  // it. False, with nothing of the company's changed, when the company has neither the table nor
  // its X copy (the user is told; not a failure), the old table could not be put aside or the
  // template could not be copied (then the X copy stays).
  bool CopiaFichero(const std::string& file);
  // Erases the X copy of the file with its .cdx and .fpt.
  void BorraFichero(const std::string& file);
  // The tables meter: "... Actualizando (file)", advanced unless `no_advance`.
  void SetMtr(const std::string& file, bool no_advance = false);
  int GetMtr() const { return nMtr; }
  // Whether the template has more fields than the company's table (both must open).
  bool HayQueActualizar(const std::string& file);

  const std::string& cPathDbfXX() const { return path_company_; }
  const std::string& cPathDbf() const { return path_dbf_; }
  const std::string& cCodEmp() const { return code_; }
  // What failed, one line each ("Tabla ...: ..."), in order.
  const std::vector<std::string>& failures() const { return failures_; }

 protected:
  // The table rule: refills the rebuilt table (already copied from the template) from the X copy.
  virtual RuleOutcome ActualizaTabla(const std::string& file) = 0;
  // The company-wide corrections after the tables; false when one of them failed (reported).
  virtual bool ProcesoGeneral() { return true; }
  // A table the revision withdraws: when the company has neither it nor an X copy, there is
  // nothing to do.
  virtual bool Withdrawn(const std::string& file) const {
    (void)file;
    return false;
  }
  // Shows the failure to the user and lists it (the table's file and the reason, for the run's
  // closing box).
  void Fail(const std::string& file, const std::string& reason, const std::string& what);
  // Shows it to the user, not as a failure.
  void Tell(const std::string& what);
  const Meters& meters() const { return meters_; }
  std::string XPath(const std::string& file) const;
  std::string MissingTable(const std::string& file) const;

 private:
  std::string path_company_;
  std::string path_dbf_;
  std::string path_inf_;
  std::vector<std::string> files_;
  std::string code_;
  int nMtr = 0;
  Meters& meters_;
  bool take_timings_;
  base::TTimeElapsed stopwatch_;
  std::vector<std::string> failures_;
};

}  // namespace revision
