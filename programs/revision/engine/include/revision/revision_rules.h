// CActualiza: the revision rules over CActualizaEmpresa. The six tables the revisions rebuild,
// the rule of each (tags of the new table, rows copied from its X copy, the corrections on them)
// and the company-wide corrections of each gate the version text passes.
#pragma once

#include <string>
#include <vector>

#include "revision/company_rebuild.h"

namespace revision {

// The tables the 2012 revisions rebuild, in order.
const std::vector<std::string>& RebuiltTables();

class CActualiza : public CActualizaEmpresa {
 public:
  CActualiza(std::vector<std::string> files, std::string company_code, const std::string& root,
             Meters& meters, std::string version_text, bool take_timings = false);

  const std::string& cVersionExe() const { return version_text_; }

 protected:
  RuleOutcome ActualizaTabla(const std::string& file) override;
  bool ProcesoGeneral() override;
  bool Withdrawn(const std::string& file) const override;

 private:
  bool Fires(std::string_view gate) const;
  bool CorrectionsFor2012R04();
  bool CorrectionsFor2012R05();
  bool CorrectionsFor2012R06();
  // Deletes the rows of the titles from every user's list-layout table.
  bool DeleteListLayouts(const std::vector<std::string>& titles);

  std::string version_text_;
};

}  // namespace revision
