/*
 * Brings one company's tables up to the templates and then applies the revision's corrections.
 * Actualizar hands each listed name to Actualiza, which sets the table aside under an X prefix,
 * copies the template into its place, has ActualizaTabla refill it and erases the X copy only when
 * the refill reports itself complete. The X copy thus holds the company's rows while a rebuild is
 * unfinished, and a later run that finds one starts again from it. ProcesoGeneral runs after the
 * table loop, and what goes wrong in either stage gathers in failures_, which decides the final
 * answer.
 */
#include "revision/company_rebuild.h"

#include <algorithm>
#include <utility>

#include "base/call_frames.h"
#include "base/file_copies.h"
#include "base/skipped_steps.h"
#include "base/table_access.h"
#include "kit/message_boxes.h"
#include "revision/held_tables.h"
#include "revision/run_steps.h"
#include "xbase/area_guard.h"
#include "xbase/file_path.h"
#include "xbase/file_services.h"
#include "xbase/work_area.h"

namespace revision {
namespace {

// The companion files that travel with a table.
constexpr std::string_view kCompanions[] = {".cdx", ".fpt"};

// The path without its extension ("C:\D\X.dbf" -> "C:\D\X").
std::string Stem(const std::string& path) {
  const size_t dot = path.find_last_of('.');
  const size_t slash = path.find_last_of("\\/");
  // A dot before the last separator belongs to a folder name: in "C:\D.1\X" the dot is at 4 and
  // the slash at 6, so the path comes back whole.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
  return path.substr(0, dot);
}

std::string Companion(const std::string& path, std::string_view extension) {
  return Stem(path) + std::string(extension);
}

// Moves the table and its companions from `from` to `to`; on a failure puts back what moved and
// answers false.
bool MoveTable(const std::string& from, const std::string& to) {
  // The table goes first: if it cannot be renamed, nothing has moved and there is nothing to put
  // back.
  if (!xb::RenameFile(from, to)) return false;
  std::vector<std::string_view> moved;
  for (std::string_view extension : kCompanions) {
    const std::string companion = Companion(from, extension);
    if (!xb::FileExists(companion)) continue;
    if (!xb::RenameFile(companion, Companion(to, extension))) {
      // If the .fpt fails after the .cdx moved, the .cdx is renamed back and then the table. Files
      // that never moved are not touched.
      for (std::string_view back : moved) {
        (void)xb::RenameFile(Companion(to, back), Companion(from, back));
      }
      (void)xb::RenameFile(to, from);
      return false;
    }
    moved.push_back(extension);
  }
  return true;
}

}  // namespace

std::string CompanyFolder(const std::string& root, const std::string& code) {
  std::string folder = code;
  // Blanks in the code become zeros: root "C:\G" and code " 1" give "C:\G\DBF01\".
  std::replace(folder.begin(), folder.end(), ' ', '0');
  return root + "\\DBF" + folder + "\\";
}

// path_company_ reads company_code, which code_ moves from, so the class has to declare
// path_company_ before code_: members are initialised in declaration order, not in the order
// written here.
CActualizaEmpresa::CActualizaEmpresa(std::vector<std::string> files, std::string company_code,
                                     const std::string& root, Meters& meters, bool take_timings)
    : path_company_(CompanyFolder(root, company_code)),
      path_dbf_(root + "\\DBF\\"),
      path_inf_(root + "\\INF\\"),
      files_(std::move(files)),
      code_(std::move(company_code)),
      meters_(meters),
      take_timings_(take_timings) {}

std::string CActualizaEmpresa::XPath(const std::string& file) const {
  return path_company_ + "X" + file;
}

// The long sentence goes to the failure list and to a message box, the short reason to the record
// of skipped steps. Places where the user has already been told add to failures_ directly instead.
void CActualizaEmpresa::Fail(const std::string& file, const std::string& reason,
                             const std::string& what) {
  failures_.push_back(what);
  base::RecordSkipped(code_, file, reason);
  Tell(what);
}

// Only shows the box; without an entry in failures_ the company still counts as updated.
void CActualizaEmpresa::Tell(const std::string& what) {
  kit::ShowBox(kit::BoxKind::Stop, what, "Atención");
}

std::string CActualizaEmpresa::MissingTable(const std::string& file) const {
  return "La tabla " + file + " no existe en la empresa " + code_ + ": no se ha actualizado.";
}

// One table's failure does not stop the others or the corrections, so the results are not tested
// in the loop but read from failures_ at the end.
bool CActualizaEmpresa::Actualizar() {
  meters_.tables.total = static_cast<double>(files_.size());
  meters_.Show();
  for (const std::string& file : files_) Actualiza(file);
  StepDone(RunStep::kFirstCompanyTables);
  const bool corrected = ProcesoGeneral();
  StepDone(RunStep::kFirstCompanyUpdated);
  if (!corrected) {
    // The table that did not open was named to the user when it failed.
    failures_.push_back("Las correcciones de la empresa " + code_ + " no se han completado.");
    base::RecordSkipped(code_, "correcciones de la revisión", "no se han completado");
  }
  return failures_.empty();
}

bool CActualizaEmpresa::Actualiza(const std::string& file) {
  const base::CallFrame frame("CACTUALIZAEMPRESA:ACTUALIZA " + file);
  const std::string live = path_company_ + file;
  if (!xb::FileExists(live) && !xb::FileExists(XPath(file))) {
    // A table the company does not have is made from the current template when the product
    // needs it, already at this revision: the user is told, and nothing failed.
    SetMtr(file);
    // Tell and not Fail, so a missing table does not turn the run's answer to false. A withdrawn
    // table is expected to be absent and is passed over in silence.
    if (!Withdrawn(file)) Tell(MissingTable(file));
    return true;
  }
  // A damaged table (or X copy) stays as it is: said once to the user and listed.
  const std::string source = xb::FileExists(XPath(file)) ? XPath(file) : live;
  // The X copy is the one checked when it exists, since the table beside it may be only a
  // half-filled rebuild.
  if (!base::TableSound(source, base::TableSide::kInstallation, code_)) {
    SetMtr(file);
    failures_.push_back("La tabla " + file + " de la empresa " + code_ + " está dañada.");
    return false;
  }
  if (!CopiaFichero(file)) return false;
  StepDone(RunStep::kFirstTableSetAside);
  SetMtr(file);
  if (take_timings_) stopwatch_.Start();
  const RuleOutcome outcome = ActualizaTabla(file);
  // The X copy stays on disk here, and the next run takes its rows from it again.
  if (!outcome.complete) {
    Fail(file, "no se ha rellenado entera: " + outcome.problem,
         "La tabla " + file + " de la empresa " + code_ + " no se ha rellenado entera (" +
             outcome.problem + "): se conserva la copia X" + file + " con todos sus datos.");
    return false;
  }
  // Must come after the completeness test: from here on the rebuilt table is the only one holding
  // the company's rows.
  BorraFichero(file);
  StepDone(RunStep::kFirstTableRebuilt);
  if (take_timings_) stopwatch_.End(file);
  return true;
}

// On success the live path holds a fresh template and the X path the company's rows. It starts
// from one of two states: without an X copy the live table is moved aside, and with one the live
// table is overwritten and nothing is moved.
bool CActualizaEmpresa::CopiaFichero(const std::string& file) {
  const std::string live = path_company_ + file;
  const std::string kept = XPath(file);
  const std::string model = path_dbf_ + file;
  // Read before MoveTable creates the X copy, because afterwards both cases look alike. It decides
  // below whether a failed copy can be undone.
  const bool moved_now = !xb::FileExists(kept);
  // Free retries for a short while and tells the user itself, so only the failure list is filled
  // here.
  if (xb::FileExists(live) && !HeldTables::Free(live)) {
    failures_.push_back("La tabla " + file + " de la empresa " + code_ +
                        " está abierta en otro programa.");
    return false;
  }
  if (moved_now) {
    if (!xb::FileExists(live)) {
      Tell(MissingTable(file));
      return false;
    }
    // The index or memo file of an X copy whose table is gone is what a run stopped while
    // erasing the copy left: the program's own, it would stand in the way of putting the table
    // aside. (An X table is never erased here: it is the company's data.)
    for (std::string_view extension : kCompanions) {
      const std::string orphan = Companion(kept, extension);
      if (xb::FileExists(orphan) && !xb::EraseFile(orphan)) {
        Fail(file, "no se ha podido borrar " + xb::NameOf(orphan),
             "No se ha podido borrar " + orphan + ": la tabla " + file + " de la empresa " + code_ +
                 " no se ha actualizado y queda como estaba.");
        return false;
      }
    }
    if (!MoveTable(live, kept)) {
      Fail(file, "no se ha podido apartar como X" + file,
           "No se ha podido apartar la tabla " + file + " de la empresa " + code_ + " como X" +
               file + ": la tabla queda como estaba.");
      return false;
    }
  } else {
    // The table beside a leftover X copy is a half-filled rebuild: its index goes with it.
    for (std::string_view extension : kCompanions) {
      const std::string companion = Companion(live, extension);
      if (xb::FileExists(companion) && !xb::EraseFile(companion)) {
        Fail(file, "no se ha podido borrar " + xb::NameOf(companion),
             "No se ha podido borrar " + companion + ": la tabla " + file + " de la empresa " +
                 code_ + " no se ha actualizado y se conserva la copia X" + file + ".");
        return false;
      }
    }
  }
  // The table and its memo file are copied but no index; a rule that needs tags creates them on
  // the new table.
  bool copied = base::QZCOPYFILE(model, live);
  const std::string model_memo = Companion(model, ".fpt");
  if (copied && xb::FileExists(model_memo)) {
    copied = base::QZCOPYFILE(model_memo, Companion(live, ".fpt"));
  }
  if (copied) return true;
  // Only a move made in this call is undone. What was partly copied is erased first, since it
  // occupies the names the X files go back to.
  if (moved_now) {
    (void)xb::EraseFile(live);
    (void)xb::EraseFile(Companion(live, ".fpt"));
    // If the way back fails too, control falls to the message below, which tells the user that the
    // data is in the X copy.
    if (MoveTable(kept, live)) {
      Fail(file, "no se ha podido copiar la plantilla",
           "No se ha podido copiar la plantilla " + model + " en la empresa " + code_ +
               ": la tabla " + file + " queda como estaba.");
      return false;
    }
  }
  Fail(file, "no se ha podido copiar la plantilla",
       "No se ha podido copiar la plantilla " + model + " en la empresa " + code_ +
           ": se conserva la copia X" + file + " con todos sus datos.");
  return false;
}

// The table is erased before its companions. A run stopped in between leaves only an X index or
// memo, which CopiaFichero clears next time; the other way round, it would leave an X table
// without its memos.
void CActualizaEmpresa::BorraFichero(const std::string& file) {
  const std::string kept = XPath(file);
  for (const std::string& path :
       {kept, Companion(kept, kCompanions[0]), Companion(kept, kCompanions[1])}) {
    if (xb::FileExists(path)) (void)xb::EraseFile(path);
    meters_.Pump();
  }
}

void CActualizaEmpresa::SetMtr(const std::string& file, bool no_advance) {
  std::string& text = meters_.tables.text;
  const size_t at = text.find("Actualizando");
  // The old ending is replaced, so the text does not grow with each table: "E1 - Actualizando
  // (A.dbf)" becomes "E1 - Actualizando (B.dbf)".
  if (at != std::string::npos) {
    text = text.substr(0, at) + "Actualizando (" + file + ")";
  } else {
    text += " - Actualizando (" + file + ")";
  }
  // The counter goes up before it is shown, so the position includes the table now starting; with
  // no_advance only the text changes.
  if (!no_advance) meters_.tables.position = ++nMtr;
  meters_.Show();
  meters_.Pump();
  meters_.progress().Hourglass();
}

// Compares field counts of template and company table: 12 against 10 answers true, 10 against 12
// false. A table that does not open counts as -1, which also answers false.
bool CActualizaEmpresa::HayQueActualizar(const std::string& file) {
  const xb::AreaGuard selected;
  auto field_count = [](const std::string& path) {
    if (!base::_DBUSEAREA(true, path, "", true, true)) return -1;
    xb::WorkArea& area = xb::Areas().Current();
    const int count = area.FCount();
    area.Close();
    return count;
  };
  const int model = field_count(path_dbf_ + file);
  const int company = field_count(path_company_ + file);
  return model >= 0 && company >= 0 && model > company;
}

}  // namespace revision
