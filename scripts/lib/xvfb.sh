# Starting one Xvfb display (24-bit): sourced, never run. start_xvfb WORKDIR starts it, waits until
# it is ready, exports DISPLAY and sets xvfb_pid; stop_xvfb stops it.
xvfb_pid=

start_xvfb() {
  local workdir=$1 display_number
  # -displayfd: Xvfb picks a free display and writes its number once it is ready (no start race).
  mkfifo "$workdir/displayfd"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$workdir/displayfd" \
    >"$workdir/xvfb.log" 2>&1 &
  xvfb_pid=$!
  if ! read -r -t 30 display_number <"$workdir/displayfd"; then
    echo "Xvfb did not start" >&2; cat "$workdir/xvfb.log" >&2; return 1
  fi
  export DISPLAY=":$display_number"
}

stop_xvfb() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
}
