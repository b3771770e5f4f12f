// brelko-demo ORIGIN DESTINATION: runs the destination's Brelko on the two installation roots with
// nobody at the screen (its boxes and Tamblor's are answered and printed), then prints what the
// destination holds: companies, each company's tables with their records, the folders set aside
// and the completion marker.
#include <chrono>
#include <cstdio>
#include <string>

#include "support/attended_run.h"
#include "support/installation_facts.h"
#include "support/run_layout.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: brelko-demo ORIGIN_ROOT DESTINATION_ROOT\n");
    return 2;
  }
  const end_to_end::RunLayout layout{argv[1], argv[2]};
  std::printf("Origen: %s\nEjecutando %s\n", layout.origin.c_str(),
              end_to_end::BrelkoCommand(layout).c_str());
  std::fflush(stdout);
  const end_to_end::AttendedRun run = end_to_end::RunAttended(end_to_end::BrelkoCommand(layout),
                                                              {.limit = std::chrono::minutes(10)});
  if (!run.started) {
    std::fprintf(stderr, "Brelko.exe could not be started\n");
    return 1;
  }
  for (const std::string& box : run.boxes) std::printf("Mensaje mostrado: %s\n", box.c_str());
  for (const std::string& error : run.error_windows) {
    std::printf("Ventana de error cerrada con \"No enviar\":%s\n", error.c_str());
  }
  if (!run.finished) std::printf("Brelko no terminó en 10 minutos y se ha cerrado.\n");
  std::printf("%s", end_to_end::MigrationReport(layout.destination).c_str());
  return run.finished ? 0 : 1;
}
