#!/usr/bin/env bash
# Seeded 300 s autopilot runs (endless and level mode, seeds 1 and 7) that print
# every 5 s the jet's position, the distance, the coins, the scene, the frame and
# how many objects carry each of the main tags. Two builds that play the same
# game print the same files: a change meant only to make the game faster must
# leave them byte for byte as they were.
# Usage: bench/replay_fingerprint.sh SKYBOLT OUTDIR
#   then: diff -r OUTDIR_BEFORE OUTDIR_AFTER   (no output: the same game)
set -euo pipefail
[[ $# -eq 2 ]] || { echo "usage: $0 SKYBOLT OUTDIR" >&2; exit 2; }
exe=$(realpath "$1"); out=$(realpath -m "$2")
cd "$(dirname "$0")/.."
export SKYBOLT_ASSETS="${SKYBOLT_ASSETS:-$PWD/assets}"  # this tree's game data, wherever the binary is
mkdir -p "$out"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
tags=(small_enemy biggest_enemy level_enemy enemy_fire level_enemy_fire player_fire coin fireball)
script() {  # SCENE
  printf '%s\n' "network on" "frames 2" "store set gameplaytutorial 2" "load $1" "frames 2" \
    "autopilot on" "autopilot continue yes" "autopilot replay yes"
  for _ in $(seq 60); do
    printf '%s\n' "wait 5" "print pos jet_1" "print text totalDistance" "print text totalCoins" \
      "print scene" "print frame"
    for tag in "${tags[@]}"; do echo "print count tag $tag"; done
  done
  echo quit
}
for mode in endless:game_play_random level:game_play_level; do
  script "${mode#*:}" >"$work/${mode%%:*}.script"
  for seed in 1 7; do
    name="${mode%%:*}.$seed"
    mkdir -p "$work/$name"
    "$exe" --headless --seed "$seed" --data-dir "$work/$name" --script "$work/${mode%%:*}.script" \
      >"$out/$name.jsonl" 2>"$work/$name.err" || { echo "$name failed:"; tail -n 5 "$work/$name.err"; exit 1; }
    echo "$name: $(wc -l <"$out/$name.jsonl") lines"
  done
done
