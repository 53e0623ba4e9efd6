#!/usr/bin/env bash
# Soak run: 30 minutes of game time headless with the autopilot. Every minute
# it plays one kind of session in turn (endless runs with continues taken and
# declined and restarts, the level mode, ads on, off, failing to show, and
# offline) and then presses Home; in the main menu it prints the live object
# count, the enemy bullet pool and the resident memory. It fails when any of
# them grows after the second minute, or the peak resident memory reaches
# 80 MB. Not part of ./scripts/test; usage: bench/soak.sh [MINUTES] [SKYBOLT]
set -euo pipefail
cd "$(dirname "$0")/.."
minutes=${1:-30}
exe=${2:-}
if [[ -z "$exe" ]]; then
  ./scripts/setup build-bench -DCMAKE_BUILD_TYPE=Release -DSKYBOLT_TESTS=OFF >&2
  exe=build-bench/skybolt
fi
dir=${SOAK_DIR:-$(mktemp -d)}; [[ -n "${SOAK_DIR:-}" ]] || trap 'rm -rf "$dir"' EXIT; mkdir -p "$dir"

# One minute of each kind, in turn: mode, level (0 for the first), ad fill, ad
# show failure, network, continue. Each level minute starts the same level, so
# its bullet pool can be compared with the same kind's earlier minutes.
kinds=(
  "game_play_random 0 on off on yes"
  "game_play_random 0 off off on yes"
  "game_play_level 0 on off on yes"
  "game_play_random 0 on on on yes"
  "game_play_level 2 off off on no"
  "game_play_random 0 on off off no"
)
{
  echo "frames 2"
  echo "autopilot on"
  echo "autopilot replay yes"
  for ((m = 0; m < minutes; m++)); do
    read -r scene level fill showfail network take <<<"${kinds[m % ${#kinds[@]}]}"
    echo "# minute $((m + 1)): $scene, ads fill $fill, show failures $showfail, network $network, continue $take"
    echo "network $network"
    echo "ads fill $fill"
    echo "ads showfail $showfail"
    echo "autopilot continue $take"
    echo "set GameManager.currentLevel $level"
    echo "load $scene"
    # Two hits as a fireball's: the first opens the continue offer (taken or
    # declined), the second a game over that the autopilot restarts from.
    echo "wait 20"
    echo "call jet_1 PlayerController.FireBallHit"
    echo "wait 20"
    echo "call jet_1 PlayerController.FireBallHit"
    echo "wait 18.5"
    echo "print bullets"
    echo "call game_controller GameContoller.HomeOnClick"
    echo "wait 1.5"
    echo "print scene"
    echo "print objects"
    echo "print bullets"
    echo "print memory"
  done
  echo "quit"
} >"$dir/soak.script"

start=$(date +%s.%N)
"$exe" --headless --seed 7 --data-dir "$dir/data" --script "$dir/soak.script" >"$dir/out.jsonl" 2>"$dir/err.txt" || {
  echo "soak: the game stopped with status $?"; tail -n 20 "$dir/out.jsonl" "$dir/err.txt"; exit 1
}
wall=$(echo "$(date +%s.%N) - $start" | bc)

python3 - "$dir/out.jsonl" "$wall" <<'PY'
import json, sys
prints = [json.loads(l) for l in open(sys.argv[1]) if l.startswith('{"print"')]
rows, row = [], {}
for p in prints:
    key = p["print"]
    if key == "bullets" and "bullets" in row: key = "menuBullets"
    row[key] = p["value"]
    if p["print"] == "memory":
        rows.append(row); row = {}
print(f"soak: {len(rows)} minutes of game time in {float(sys.argv[2]):.1f} s of wall time")
print("minute  scene       objects  behaviours  bullets live/pooled/created (in the run)  rss MB  peak MB")
print("        (after Home)                         (just before Home)")
for i, r in enumerate(rows, 1):
    b = r.get("bullets") or {"live": 0, "pooled": 0, "created": 0}
    print(f"{i:6}  {r['scene']['name']:<10}  {r['objects']['live']:7}  {r['objects']['behaviours']:10}  "
          f"{b['live']:6} / {b['pooled']:5} / {b['created']:5}{'':16}  {r['memory']['rssKb'] / 1024:6.1f}  "
          f"{r['memory']['peakKb'] / 1024:7.1f}")
failures = []
if any(r["scene"]["name"] != "main_menu" for r in rows):
    failures.append("Home did not always reach the main menu")
later = rows[1:]
if later:
    base = later[0]
    for key in ("live", "behaviours"):
        grown = [i + 2 for i, r in enumerate(later) if r["objects"][key] > base["objects"][key]]
        if grown: failures.append(f"objects {key} grew after minute 2 (minutes {grown})")
    # In a run the pool holds as many bullets as were once in the air together
    # (reported above); leaving the run must hand every one of them back.
    kept = [i + 1 for i, r in enumerate(rows) if r.get("menuBullets") and
            r["menuBullets"]["live"] + r["menuBullets"]["pooled"] > 0]
    if kept: failures.append(f"bullets outlived their run (minutes {kept})")
    kinds = 6
    # Resident memory settles once every kind of minute has run once; after
    # that it may not rise by more than 1 MB.
    settled = max(r["memory"]["rssKb"] for r in rows[:kinds])
    risen = [i + 1 for i, r in enumerate(rows) if i >= kinds and r["memory"]["rssKb"] > settled + 1024]
    if risen: failures.append(f"resident memory grew past {settled / 1024:.1f} MB (minutes {risen})")
log = [json.loads(l).get("log") for l in open(sys.argv[1]) if l.startswith('{"log"')]
events = {"Home presses (coins saved)": sum(1 for l in log if l.startswith("Earned Coin")),
          "continues taken": log.count("player us restored."),
          "level runs started or restarted": log.count("active the level number")}
print(", ".join(f"{k}: {v}" for k, v in events.items()))
peak = max(r["memory"]["peakKb"] for r in rows) / 1024
print(f"peak resident memory {peak:.1f} MB (limit 80 MB)")
if peak >= 80: failures.append("peak resident memory reached 80 MB")
for f in failures: print("soak: FAIL:", f)
sys.exit(1 if failures else 0)
PY
