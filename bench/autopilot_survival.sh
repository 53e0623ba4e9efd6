#!/usr/bin/env bash
# How well the autopilot plays, headless: over 20 seeds, how long it survives an
# endless run (no continue taken, up to 15 minutes a run) and, in the level mode
# with replay on (Restart after a loss, NEXT LEVEL after a win), how many levels
# it clears in 10 minutes of game time from the first level.
# Usage: bench/autopilot_survival.sh [SEEDS] [SKYBOLT]
set -euo pipefail
cd "$(dirname "$0")/.."
seeds=${1:-20}
exe=${2:-}
if [[ -z "$exe" ]]; then
  ./scripts/setup build-bench -DCMAKE_BUILD_TYPE=Release -DSKYBOLT_TESTS=OFF >&2
  exe=build-bench/skybolt
fi
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
cat >"$dir/endless.script" <<'SCRIPT'
network on
frames 2
store set gameplaytutorial 2
load game_play_random
frames 2
autopilot on
autopilot continue no
until active gameOverDialog == true 900
print time
print text totalDistance
SCRIPT
cat >"$dir/levels.script" <<'SCRIPT'
network on
frames 2
store set gameplaytutorial 2
load game_play_level
frames 2
autopilot on
autopilot replay yes
wait 600
print store levelUnlocked
SCRIPT
for ((s = 1; s <= seeds; s++)); do
  mkdir -p "$dir/e$s" "$dir/l$s"
  "$exe" --headless --seed "$s" --data-dir "$dir/e$s" --script "$dir/endless.script" >"$dir/e$s.jsonl" 2>/dev/null || true
  "$exe" --headless --seed "$s" --data-dir "$dir/l$s" --script "$dir/levels.script" >"$dir/l$s.jsonl" 2>/dev/null || true
done
python3 - "$dir" "$seeds" <<'PY'
import json, statistics, sys
d, seeds = sys.argv[1], int(sys.argv[2])
def prints(path):
    return {p["print"]: p["value"] for p in map(json.loads, open(path)) if "print" in p}
# A run starts two frames after the splash's two (the load), so its length is the clock less that.
lives, levels = [], []
for s in range(1, seeds + 1):
    e = prints(f"{d}/e{s}.jsonl")
    lives.append(e.get("time", 900) - 4 / 60)
    unlocked = prints(f"{d}/l{s}.jsonl").get("store levelUnlocked")
    levels.append((unlocked or 1) - 1)  # levelUnlocked is the highest level open to play
    print(f"seed {s:2}: endless survived {lives[-1]:6.1f} s ({e.get('text totalDistance')}), "
          f"levels cleared in 10 min: {levels[-1]}")
print(f"endless: mean {statistics.mean(lives):.1f} s, median {statistics.median(lives):.1f} s, "
      f"min {min(lives):.1f} s, max {max(lives):.1f} s over {seeds} seeds (no continue)")
print(f"levels cleared in 10 minutes: mean {statistics.mean(levels):.1f}, min {min(levels)}, max {max(levels)}")
PY
