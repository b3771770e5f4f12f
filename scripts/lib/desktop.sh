# Keeping the run's desktop in use: sourced, never run. keep_desktop WORKDIR starts a wine program
# that uses the desktop until the wine server is stopped, and returns once it does.
#
# Wine starts the desktop's process (explorer) when a program first needs the desktop, hands it
# that program's output, and ends it only once no program has used the desktop for a second.
# Started by a test program, it would keep that program's output open, and ctest waiting, for as
# long as any other program of the run uses the desktop. With this program in use from the start,
# the desktop's process is started before any test, with no test's output (for this program or
# for wineboot, whose outputs are a log file of the run and /dev/null), and lives to the run's end.
keep_desktop() {
  local workdir=$1 tries
  mkfifo "$workdir/desktop"
  # <>: cmd holds the pipe's writing end itself, so its read never ends; nothing is written.
  "$WINE" cmd.exe /k echo ready <>"$workdir/desktop" >"$workdir/desktop.log" 2>&1 &
  # A wine program uses its desktop from its start: cmd's first line says it has started.
  for ((tries = 0; tries < 3000; tries++)); do
    grep -q ready "$workdir/desktop.log" 2>/dev/null && return 0
    sleep 0.1
  done
  echo "the program that keeps the desktop did not start" >&2
  return 1
}
