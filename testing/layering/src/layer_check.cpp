/*
 * Lists the tree once, then turns each resolved include and each link between known targets into
 * an arrow between two places and puts it to the layer table. One Checker runs through both passes
 * and gathers the violations, the counts and the allowed arrows. Finish comes last: only after
 * both passes is it known which borrowed helpers and standing arrows were never used, and it moves
 * the report out of the Checker.
 */
#include "layering/layer_check.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "layering/cmake_links.h"
#include "layering/layer_table.h"
#include "layering/source_tree.h"

namespace layering {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string PartName(Part part) {
  switch (part) {
    case Part::kTests:
      return " (tests)";
    case Part::kTestSupport:
      return " (test support)";
    case Part::kCode:
      break;
  }
  return {};
}

// The module with its part, as in "lib/base (tests)"; plain code has no suffix.
std::string Name(const Place& place) { return place.module + PartName(place.part); }

// Keeps views of the two tables, not copies, so the caller's arrays must outlive it. The sets make
// the reported arrows sorted and unique, however often one is met.
class Checker {
 public:
  // `files`: the including file and the file it includes, for an include (empty for a link).
  void Arrow(const std::string& where, const Place& from, const Place& to, const std::string& what,
             const StandingArrow& files = {}) {
    if (from.rank == 0 || to.rank == 0) return;  // reported once for the file
    const std::string arrow = Name(from) + " -> " + Name(to);
    if (std::string why = ArrowRefusal(from, to); !why.empty()) {
      // Asked only once the table has refused the arrow. A standing entry for an arrow that has
      // become allowed is therefore never noted, and Finish reports it.
      if (Standing(files)) return;
      report_.violations.push_back({where, arrow + " (" + what + ")", std::move(why)});
    } else if (from.module != to.module) {
      // Arrows inside one module are checked but not listed.
      arrows_.insert(arrow);
    }
  }
  void Unplaced(const std::string& file,
                const std::string& why = "a folder the layer table does not name") {
    report_.violations.push_back({file, "", why});
  }
  void Unresolved(const std::string& where, const std::string& text) {
    report_.violations.push_back(
        {where, "\"" + text + "\"", "names no file of the tree (the check cannot place it)"});
  }
  Checker(std::span<const std::string_view> borrowed, std::span<const StandingArrow> standing)
      : borrowable_(borrowed), standing_(standing) {}

  // True for a borrowed test helper included by another module's tests (the borrowing is noted).
  bool Borrowed(const Place& from, const std::string& target) {
    // Code may never borrow, and a module's own helper needs no borrowing; both go on to the
    // ordinary check. The target comes from the listed tree, below a module root, so PlaceOf has a
    // value to dereference.
    if (from.part == Part::kCode || from.module == PlaceOf(target)->module ||
        std::find(borrowable_.begin(), borrowable_.end(), target) == borrowable_.end()) {
      return false;
    }
    borrowed_.insert(target);
    return true;
  }
  CheckReport& report() { return report_; }
  CheckReport Finish() {
    for (std::string_view helper : borrowable_) {
      if (!borrowed_.contains(std::string(helper))) {
        report_.violations.push_back(
            {std::string(helper), "",
             "a borrowed test helper that no test includes: remove it from the layer table"});
      }
    }
    for (const StandingArrow& arrow : standing_) {
      if (!standing_seen_.contains(Key(arrow))) {
        report_.violations.push_back(
            {std::string(arrow.from), std::string(arrow.to),
             "a standing arrow the code no longer has: remove it from the layer table"});
      }
    }
    report_.arrows.assign(arrows_.begin(), arrows_.end());
    // Leaves the member report moved from, so nothing may be added or read after this call.
    return std::move(report_);
  }

 private:
  static std::string Key(const StandingArrow& arrow) {
    return std::string(arrow.from) + " -> " + std::string(arrow.to);
  }
  // True for an arrow the layer table keeps as standing (the keeping is noted).
  bool Standing(const StandingArrow& files) {
    // Links pass no files, so a standing arrow can excuse an include but never a link.
    if (files.from.empty()) return false;
    const bool listed = std::any_of(standing_.begin(), standing_.end(), [&](const auto& arrow) {
      return arrow.from == files.from && arrow.to == files.to;
    });
    if (listed) standing_seen_.insert(Key(files));
    return listed;
  }

  std::span<const std::string_view> borrowable_;
  std::span<const StandingArrow> standing_;
  std::set<std::string> standing_seen_;
  CheckReport report_;
  std::set<std::string> arrows_;
  std::set<std::string> borrowed_;
};

void CheckIncludes(const std::filesystem::path& root, const std::vector<std::string>& files,
                   Checker& checker) {
  const IncludeResolver resolver(files);
  for (const std::string& file : files) {
    const std::optional<Place> from = PlaceOf(file);
    if (!from) continue;
    // Comes before the IsSource test, so every file in an unnamed folder is reported, whatever its
    // kind.
    if (from->rank == 0) {
      checker.Unplaced(file);
      continue;
    }
    if (!IsSource(file)) continue;
    // The includes are still checked after this report. With no sub-layer known, ArrowRefusal
    // leaves out the sub-layer order but still applies the order of the modules.
    if (Unplaced(file, *from)) {
      checker.Unplaced(file, "a source its module's sub-layer table does not place");
    }
    for (const Include& include : ReadIncludes(file, ReadFile(root / file))) {
      const std::string where = file + ":" + std::to_string(include.line);
      const std::string target = resolver.Resolve(file, include.text, include.quoted);
      if (target.empty()) {
        // A bracketed include that names no file of the tree is taken for a system header; a
        // quoted one is a violation.
        if (include.quoted) checker.Unresolved(where, include.text);
        continue;
      }
      // Counted before the arrow is judged, so borrowed helpers and refused arrows are in the
      // number too.
      ++checker.report().includes;
      if (checker.Borrowed(*from, target)) continue;
      checker.Arrow(where, *from, *PlaceOf(target), include.text, {file, target});
    }
  }
}

Place PlaceOfTarget(const TargetDefinition& target) {
  // A path outside the module roots gives an empty place of rank 0, which Arrow passes over.
  Place place = PlaceOf(target.place_path).value_or(Place{});
  // A test executable counts as tests even when its first source lies among the module's code.
  if (target.test) place.part = Part::kTests;
  return place;
}

void CheckLinks(const std::filesystem::path& root, const std::vector<std::string>& files,
                Checker& checker) {
  // All files are read before any arrow is judged, because a target may be defined in a later file
  // than the one that links it.
  CMakeLinks links;
  for (const std::string& file : files) {
    if (file.ends_with("CMakeLists.txt")) ReadCMakeLists(file, ReadFile(root / file), links);
  }
  for (const LinkArrow& arrow : links.arrows) {
    const auto to = links.targets.find(arrow.to);
    if (to == links.targets.end()) continue;  // not one of ours (GTest, the system's libraries)
    const auto from = links.targets.find(arrow.from);
    // A linking name that no file defines takes the place of the CMakeLists holding the link.
    const Place from_place = from != links.targets.end() ? PlaceOfTarget(from->second)
                                                         : PlaceOf(arrow.file).value_or(Place{});
    ++checker.report().links;
    checker.Arrow(arrow.file + ":" + std::to_string(arrow.line), from_place,
                  PlaceOfTarget(to->second), arrow.from + " links " + arrow.to);
  }
}

}  // namespace

CheckReport CheckLayers(const std::filesystem::path& root,
                        std::span<const std::string_view> borrowed_test_helpers,
                        std::span<const StandingArrow> standing_arrows) {
  const std::vector<std::string> files = ListTree(root);
  Checker checker(borrowed_test_helpers, standing_arrows);
  CheckIncludes(root, files, checker);
  CheckLinks(root, files, checker);
  return checker.Finish();
}

std::string Describe(const std::vector<Violation>& violations) {
  std::string text;
  for (const Violation& v : violations) {
    // With lib/base at rank 3 and lib/ui/window at 5, a line reads "lib/base/src/x.cpp:12:
    // lib/base -> lib/ui/window (window/twindow.h): a module of a higher layer". Without an arrow,
    // the reason follows the place directly.
    text += v.where + ": " + (v.arrow.empty() ? "" : v.arrow + ": ") + v.why + "\n";
  }
  return text;
}

}  // namespace layering
