#!/usr/bin/env bash
# Frame cost and input latency of seeded autopilot runs: headless, then windowed
# at 540 x 960 and 1080 x 1920, and a whole player's session at 1080 x 1920
# (windowed_session_bench: the slowest frame and where), under a virtual X display (Xvfb, installed when
# missing) with the renderer the window picks. Not part of ./scripts/test; the
# windowed runs draw every frame with the machine's renderer and take minutes.
# Usage: bench/frame_cost.sh [extra benchmark flags...]
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v xvfb-run >/dev/null; then
  echo "frame_cost: installing xvfb"
  SUDO=""; [[ $(id -u) -eq 0 ]] || SUDO="sudo"
  $SUDO apt-get install -y -q --no-install-recommends xvfb xauth
fi
./scripts/setup build-bench -DCMAKE_BUILD_TYPE=Release -DSKYBOLT_TESTS=OFF
echo "== headless"
build-bench/bench/autopilot_frame_bench --benchmark_filter='width:0/|Decision' "$@"
# The screen holds the larger window whole, so it opens at its own size. Each
# window gets a display of its own: a second window on one display may open
# without the keyboard focus, and the game pauses a run it cannot see played.
# Mesa's CPU rasteriser keeps to four threads, as the rest of our tools do.
export LP_NUM_THREADS=${LP_NUM_THREADS:-4}
extra=("$@")
on_own_displays() {  # BENCH FILTER...
  local bench=$1 filter
  shift
  for filter in "$@"; do
    xvfb-run -a -s "-screen 0 1200x2000x24" "build-bench/bench/$bench" --benchmark_filter="$filter" "${extra[@]}"
  done
}
echo "== windowed (Xvfb)"
on_own_displays autopilot_frame_bench scene:3/width:540/ scene:4/width:540/ scene:3/width:1080/ scene:4/width:1080/
echo "== a whole windowed session at 1080 x 1920, every frame (Xvfb)"
on_own_displays windowed_session_bench .
echo "== input latency (Xvfb)"
on_own_displays input_latency_bench 'width:540/.*ownswap:1' 'width:540/.*ownswap:0' \
  'width:1080/.*ownswap:1' 'width:1080/.*ownswap:0'
