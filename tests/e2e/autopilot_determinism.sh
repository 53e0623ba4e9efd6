#!/usr/bin/env bash
# Replays one autopilot driver script headless: twice with one seed, whose whole
# output must match line for line, and once with another seed, whose output
# must differ. Usage: autopilot_determinism.sh SKYBOLT SCRIPT
set -uo pipefail
exe=$(realpath "$1"); script=$(realpath "$2")
cd "$(dirname "$script")/../.."
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
run() {  # seed, output name
  mkdir -p "$dir/$2"
  if ! "$exe" --headless --seed "$1" --data-dir "$dir/$2" --script "$script" >"$dir/$2.jsonl" 2>"$dir/$2.err"; then
    echo "seed $1 ($2) failed:"; tail -n 20 "$dir/$2.jsonl" "$dir/$2.err"; exit 1
  fi
}
run 1 first; run 1 again; run 2 other
lines=$(wc -l <"$dir/first.jsonl")
if ! diff -u "$dir/first.jsonl" "$dir/again.jsonl" >"$dir/diff.txt"; then
  echo "seed 1 did not replay exactly:"; head -n 40 "$dir/diff.txt"; exit 1
fi
if cmp -s "$dir/first.jsonl" "$dir/other.jsonl"; then
  echo "seeds 1 and 2 gave the same $lines lines"; exit 1
fi
echo "seed 1 replayed $lines lines exactly; seed 2 flew another run ($(wc -l <"$dir/other.jsonl") lines)"
