// migration_bench: a whole Brelko run on a large built origin, timed. It builds the destination
// and a scaled origin with the installation builder (in a child process, so that the peak memory
// read afterwards is the migration's own), runs the migration in-process with the program's
// conversion catalogue (message boxes answered by a recording double, Tamblor not started), and
// prints the time of each step, the peak memory and the yardstick: copying the same table files
// and building the same tags with the data core alone. Each figure is printed beside its aim.
//
//   migration_bench [--origin NAME] [--calls] [DOCUMENT_LINES [FOLDER]]
//     NAME: an origin the installation builder names (default ORG-2012, which stores its totals;
//     ORG-2005 stores none, so that every document is recalculated); default 100000 lines;
//     customers and articles are a tenth of the lines each; FOLDER: %TEMP%\migration_bench;
//     --calls also counts the data core's file-API calls in each step
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "base/call_frames.h"
#include "file_calls.h"
#include "base/program_settings.h"
#include "brelko/brelko_main.h"
#include "brelko/conversion_catalogue.h"
#include "install_builder/builder.h"
#include "install_builder/description.h"
#include "kit/ini_file.h"
#include "kit/message_boxes.h"
#include "kit/seam.h"
#include "migration/migration_state.h"
#include "migration/progress.h"
#include "migration/run_services.h"
#include "schema/catalogue.h"
#include "services/program_start.h"
#include "xbase/cdx_orders.h"
#include "xbase/file_services.h"
#include "xbase/work_area.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

// The processor time (user and kernel) this thread has taken: the work of a step, which a busy
// machine stretches less than its wall time.
double ThreadSeconds() {
  FILETIME created, exited, kernel, user;
  if (!GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user)) return 0;
  const auto seconds = [](const FILETIME& t) {
    return static_cast<double>((static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime) /
           1e7;
  };
  return seconds(kernel) + seconds(user);
}

double PeakMegabytes() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return -1;
  return static_cast<double>(counters.PeakWorkingSetSize) / (1024.0 * 1024.0);
}

// Every box is recorded and closed without a button, as nobody sits at the screen.
class RecordingBoxes final : public kit::MessageBoxes {
 public:
  int Show(const kit::BoxRequest& request) override {
    texts.push_back(request.text);
    return 0;
  }
  std::vector<std::string> texts;
};

// The production services, except that the revision updater is not started.
class NoFollowUp final : public migration::RunServices {
 public:
  int RunAndWait(const std::string& command) override {
    started.push_back(command);
    return 0;
  }
  std::vector<std::string> started;
};

// The time spent inside each marked step and the file calls made in it (the outermost frame of a
// name; all companies summed).
class StepTimes {
 public:
  void Watch(const std::string& name, bool opening) {
    Entry& entry = entries_[name];
    if (opening) {
      if (entry.depth++ == 0) {
        entry.since = Clock::now();
        entry.cpu_since = ThreadSeconds();
        entry.calls_since = migration_bench::FileCallsNow();
      }
    } else if (entry.depth > 0 && --entry.depth == 0) {
      entry.seconds += Seconds(entry.since);
      entry.cpu_seconds += ThreadSeconds() - entry.cpu_since;
      const migration_bench::FileCallCounts now = migration_bench::FileCallsNow();
      for (size_t k = 0; k < now.size(); ++k) entry.calls[k] += now[k] - entry.calls_since[k];
      ++entry.runs;
    }
  }
  // What was measured under a name (all zero when it never ran).
  struct Entry {
    int depth = 0;
    int runs = 0;
    double seconds = 0, cpu_seconds = 0, cpu_since = 0;
    Clock::time_point since;
    migration_bench::FileCallCounts calls{}, calls_since{};
  };
  const Entry& Of(const std::string& name) const {
    static const Entry kNever;
    auto found = entries_.find(name);
    return found == entries_.end() ? kNever : found->second;
  }
  // The sums of the names that begin with the prefix: how many ran, their seconds and processor
  // seconds.
  Entry Sum(const std::string& prefix) const {
    Entry sum;
    for (const auto& [name, entry] : entries_) {
      if (!name.starts_with(prefix)) continue;
      sum.runs += entry.runs;
      sum.seconds += entry.seconds;
      sum.cpu_seconds += entry.cpu_seconds;
    }
    return sum;
  }
  // The names that begin with the prefix, the slowest first, at most `count` of them.
  std::vector<std::pair<std::string, double>> Slowest(const std::string& prefix,
                                                      size_t count) const {
    std::vector<std::pair<std::string, double>> found;
    for (const auto& [name, entry] : entries_) {
      if (name.starts_with(prefix)) found.emplace_back(name.substr(prefix.size()), entry.seconds);
    }
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.second > b.second; });
    if (found.size() > count) found.resize(count);
    return found;
  }

 private:
  std::map<std::string, Entry> entries_;
};

install_builder::Description Origin(const std::string& name, int lines) {
  install_builder::Description origin = install_builder::NamedInstallation(name);
  origin.scale_invoice_lines = lines;
  origin.scale_customers = lines / 10;
  origin.scale_articles = lines / 10;
  return origin;
}

// The child's job: the destination and the scaled origin under the folder.
int BuildInstallations(const std::string& folder, int lines, const std::string& name) {
  try {
    install_builder::Build(install_builder::NamedInstallation("DEST"), folder + "\\dest");
    install_builder::Build(Origin(name, lines), folder + "\\origin");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "build failed: %s\n", e.what());
    return 1;
  }
  return 0;
}

// Runs this program again with `arguments` and waits; its exit code, -1 when it did not start.
int RunChild(const std::string& arguments) {
  char self[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, self, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return -1;
  std::string command = "\"" + std::string(self) + "\" " + arguments;
  STARTUPINFOA start{};
  start.cb = sizeof start;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &start,
                      &process)) {
    return -1;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 1;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<int>(code);
}

// Every .dbf below the folder (relative paths).
void ListTables(const std::string& root, const std::string& relative,
                std::vector<std::string>* out) {
  std::vector<xb::DirEntry> entries;
  const std::string folder = relative.empty() ? root : root + "\\" + relative;
  (void)xb::ListDirectory(folder + "\\*", &entries, {.files = true, .folders = true});
  for (const xb::DirEntry& entry : entries) {
    const std::string path = relative.empty() ? entry.name : relative + "\\" + entry.name;
    if (entry.folder) {
      ListTables(root, path, out);
    } else if (entry.name.size() > 4 &&
               _stricmp(entry.name.c_str() + entry.name.size() - 4, ".dbf") == 0) {
      out->push_back(path);
    }
  }
}

struct Yardstick {
  double seconds = 0;
  int tables = 0, tags = 0, failed_tags = 0;
  double megabytes = 0;
};

// Copies the origin's tables (with their memo files) and builds the catalogue's tags on the
// copies with the data core alone.
Yardstick MeasureYardstick(const std::string& origin, const std::string& target) {
  Yardstick y;
  std::vector<std::string> tables;
  ListTables(origin, "", &tables);
  const Clock::time_point start = Clock::now();
  for (const std::string& table : tables) {
    const std::string from = origin + "\\" + table, to = target + "\\" + table;
    const size_t slash = to.find_last_of('\\');
    (void)xb::MakeFolders(to.substr(0, slash));
    if (!xb::CopyFileTo(from, to).ok()) continue;
    const std::string stem = table.substr(0, table.size() - 4);
    if (xb::FileExists(origin + "\\" + stem + ".fpt")) {
      (void)xb::CopyFileTo(origin + "\\" + stem + ".fpt", target + "\\" + stem + ".fpt");
    }
    ++y.tables;
    const std::string name = to.substr(slash + 1, to.size() - slash - 5);
    const schema::TableDef* def = schema::FindTable(name);
    if (def == nullptr || def->tags.empty()) continue;
    if (!xb::Areas().Use(to, true, {.alias = "YARDSTICK", .shared = false})) continue;
    for (const schema::TagDef& tag : def->tags) {
      if (xb::OrderCreate(xb::Areas().Current(), tag.name, tag.key,
                          {.for_text = tag.for_text, .unique = tag.unique})) {
        ++y.tags;
      } else {
        ++y.failed_tags;
      }
    }
    xb::Areas().Current().Close();
  }
  y.seconds = Seconds(start);
  return y;
}

// The run's marked steps, in their order.
constexpr const char* kSteps[] = {"COPIAEMP",
                                  "TABLAS",
                                  "MAESTROS",
                                  "PROCESOS",
                                  "PROCESOS2",
                                  "PROCESOSRUTAS",
                                  "RECALCULARDOCUMENTOS",
                                  "ACTUALIZARINFORMES",
                                  "ACTUPERMISOS"};

void Row(const char* what, double value, const char* unit, const std::string& target) {
  std::printf("  %-34s %10.2f %-3s %s\n", what, value, unit, target.c_str());
}

// The command line: [--origin NAME] [--calls] [DOCUMENT_LINES [FOLDER]].
struct Arguments {
  std::string origin = "ORG-2012";
  bool calls = false;  // count the file-API calls of each step
  int lines = 100000;
  std::string folder;
};

bool ParseArguments(int argc, char** argv, Arguments* out) {
  std::vector<std::string> rest;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--origin" && i + 1 < argc) {
      out->origin = argv[++i];
    } else if (argument == "--calls") {
      out->calls = true;
    } else if (argument.starts_with("-")) {
      return false;
    } else {
      rest.push_back(argument);
    }
  }
  if (rest.size() > 2) return false;
  if (!rest.empty()) out->lines = std::atoi(rest[0].c_str());
  if (rest.size() > 1) {
    out->folder = rest[1];
  } else {
    char temp[MAX_PATH];
    const DWORD length = GetTempPathA(MAX_PATH, temp);
    out->folder =
        std::string(temp, length > 0 && length < MAX_PATH ? length : 0) + "migration_bench";
  }
  const std::vector<std::string> names = install_builder::InstallationNames();
  const bool known = std::find(names.begin(), names.end(), out->origin) != names.end();
  return known && out->origin.starts_with("ORG-") && out->lines >= 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[1]) == "--build") {
    return BuildInstallations(argv[2], std::atoi(argv[3]), argv[4]);
  }
  Arguments arguments;
  if (!ParseArguments(argc, argv, &arguments)) {
    std::fprintf(
        stderr, "usage: migration_bench [--origin ORG-NAME] [--calls] [DOCUMENT_LINES [FOLDER]]\n");
    return 2;
  }
  const int lines = arguments.lines;
  const std::string folder = arguments.folder;
  (void)migration::RunServices::Production().RemoveTree(folder);  // a previous run's files
  if (!xb::MakeFolders(folder).ok()) {
    std::fprintf(stderr, "cannot make %s\n", folder.c_str());
    return 1;
  }
  std::printf("migration_bench: origin %s, %d document lines, %d customers, %d articles in %s\n",
              arguments.origin.c_str(), lines, lines / 10, lines / 10, folder.c_str());

  Clock::time_point start = Clock::now();
  if (RunChild("--build \"" + folder + "\" " + std::to_string(lines) + " " + arguments.origin) !=
      0) {
    std::fprintf(stderr, "the installations could not be built\n");
    return 1;
  }
  const double build_seconds = Seconds(start);

  // The program's own start-up wiring, then the doubles of the person and of the follow-up.
  brelko::TableSettings();
  services::InstallLibraryLinks();
  RecordingBoxes boxes;
  kit::Seam<kit::MessageBoxes>::Install(&boxes);
  NoFollowUp follow_up;
  kit::Seam<migration::RunServices>::Install(&follow_up);
  const std::string settings = folder + "\\Actualiza.ini";
  const kit::TIni ini(settings);
  (void)ini.Set("Ajustes", "ServidorFtp", "ftp.wendric.test");
  (void)ini.Set("Ajustes", "ClaveEmpresa", "K3y#Emp0%1");
  (void)ini.Set("Ajustes", "ClaveUsuarios", "Clave de prueba de 30 letras..");
  base::UseProgramSettingsFile(settings);
  brelko::InstallConversionCatalogue();

  const std::string dest = folder + "\\dest", origin = folder + "\\origin";
  (void)xb::SetCurrentFolder(dest + "\\EXE");
  migration::State().destination_root = dest;
  migration::State().origin_root = origin;
  if (arguments.calls) migration_bench::CountFileCalls();
  StepTimes steps;
  base::WatchCallFrames(
      [&steps](const std::string& name, bool opening) { steps.Watch(name, opening); });
  start = Clock::now();
  const double cpu_start = ThreadSeconds();
  brelko::RunBrelko({origin + "\\EXE", dest + "\\EXE"}, {.start_up = false});
  const double run_seconds = Seconds(start);
  const double run_cpu = ThreadSeconds() - cpu_start;
  const double peak = PeakMegabytes();
  base::WatchCallFrames({});
  xb::Areas().CloseAll();

  const Yardstick yardstick = MeasureYardstick(origin, folder + "\\yardstick");

  std::printf(
      "\nSteps (seconds, and the processor seconds of the program's thread; outermost frame of "
      "each name, every company summed)\n");
  Row("build (installation builder)", build_seconds, "s", "(not part of the migration)");
  for (const char* step : kSteps) {
    const std::string label = std::string(step) + " (x" + std::to_string(steps.Of(step).runs) + ")";
    char cpu[48];
    std::snprintf(cpu, sizeof cpu, "(processor %.2f s)", steps.Of(step).cpu_seconds);
    Row(label.c_str(), steps.Of(step).seconds, "s", cpu);
  }
  // An origin that stores its totals is converted only; one that stores none has every document
  // recalculated, which is given more time.
  const bool recalculated = steps.Of("RECALCULARDOCUMENTOS").runs > 0;
  const double aim = recalculated ? 3 : 1.5;
  const double ratio = yardstick.seconds > 0 ? run_seconds / yardstick.seconds : 0;
  char aim_text[96];
  std::snprintf(aim_text, sizeof aim_text, "aim <= %.1f x yardstick (%s origin) = %.2f s: %s", aim,
                recalculated ? "recalculated" : "converted only", aim * yardstick.seconds,
                ratio <= aim ? "met" : "NOT met");
  Row("whole migration", run_seconds, "s", aim_text);
  Row("  its processor time (program thread)", run_cpu, "s", "");
  Row("yardstick (copy + tags, data core)", yardstick.seconds, "s",
      "(" + std::to_string(yardstick.tables) + " tables, " + std::to_string(yardstick.tags) +
          " tags, " + std::to_string(yardstick.failed_tags) + " tags not buildable)");
  std::snprintf(aim_text, sizeof aim_text, "aim <= %.1f", aim);
  Row("ratio migration / yardstick", ratio, "x", aim_text);
  Row("peak memory (migration)", peak, "MB",
      std::string("aim < 200 MB: ") + (peak < 200 ? "met" : "NOT met"));

  if (arguments.calls) {
    std::printf("\nFile-API calls of each step (every company summed)\n");
    for (const char* step : kSteps) {
      std::printf("  %-20s %s\n", step,
                  migration_bench::DescribeFileCalls(steps.Of(step).calls, 0).c_str());
    }
  }
  const StepTimes::Entry all_tables = steps.Sum("RUNTABLESTEP ");
  std::printf("\nTable steps: %d, %.2f s (processor %.2f s), %.1f ms each\n", all_tables.runs,
              all_tables.seconds, all_tables.cpu_seconds,
              all_tables.runs > 0 ? 1000 * all_tables.seconds / all_tables.runs : 0.0);
  std::printf("\nSlowest table steps (seconds; every company summed)\n");
  for (const auto& [table, seconds] : steps.Slowest("RUNTABLESTEP ", 40)) {
    char cpu[48];
    std::snprintf(cpu, sizeof cpu, "(processor %.2f s)",
                  steps.Of("RUNTABLESTEP " + table).cpu_seconds);
    Row(table.c_str(), seconds, "s", cpu);
  }
  std::printf("\nMessages shown:");
  for (const std::string& text : boxes.texts) std::printf(" [%s]", text.c_str());
  std::printf("\nSkipped steps: %zu\n", migration::SkippedSteps().size());
  for (const migration::SkippedStep& skipped : migration::SkippedSteps()) {
    std::printf("  %s %s: %s\n", skipped.company.c_str(), skipped.step.c_str(),
                skipped.reason.c_str());
  }
  return 0;
}
